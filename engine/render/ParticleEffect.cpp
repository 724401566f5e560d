#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

constexpr float kRadians = 0.017453292519943295f;

// Effects without a seed of their own differ from one another, in the order they were made.
// fmod(r, 360), without its cost where a particle's turn nearly always is, in [0, 720): there the
// remainder is r or r - 360, both exact (Sterbenz), so the bits are fmod's.
float turnWithin360(float r) {
    if (r >= 0.0f && r < 720.0f) return r < 360.0f ? r : r - 360.0f;
    return std::fmod(r, 360.0f);
}

uint32_t nextOwnSeed() {
    static uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

}  // namespace

ParticleEffect::ParticleEffect() : ownSeed_(nextOwnSeed()) {
    kinds_ |= kKind;
    random_.seed(ownSeed_);
}

void ParticleEffect::awake() {
    checkContent();
    fitPool();
}

void ParticleEffect::checkContent() const {
    auto report = [&](const char* field, const char* rule, float got) {
        std::ostringstream line;
        line << "ParticleEffect on " << gameObject().path() << ": " << field << " must be " << rule << ", got " << got;
        Log::error(line.str());
    };
    if (maxParticles < 0) report("maxParticles", "0 or more", static_cast<float>(maxParticles));
    if (burst < 0) report("burst", "0 or more", static_cast<float>(burst));
    if (!(rate >= 0)) report("rate", "0 or more", rate);
    if (!(lifetime > 0)) report("lifetime", "above 0", lifetime);
    if (!(duration > 0)) report("duration", "above 0", duration);
    if (!(startSize >= 0)) report("startSize", "0 or more", startSize);
    if (!(endSize >= 0)) report("endSize", "0 or more", endSize);
}

void ParticleEffect::refitPool() {
    size_t want = static_cast<size_t>(std::max(maxParticles, 0));
    pool_.assign(want, Particle{});
    count_ = std::min(count_, static_cast<int>(want));
}

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::onDisable() { stop(true); }

void ParticleEffect::update() {
    // Most effects of a busy scene wait to be shown: such a step changes nothing (see simulate),
    // and is told without going to the object for the world's clock.
    if (!playing_ && !emitting_ && count_ == 0) return;
    simulate(world().time().deltaTime());
}

void ParticleEffect::play() {
    if (playing_ && emitting_) return;
    random_.seed(seed != 0 ? static_cast<uint32_t>(seed) : ownSeed_);
    playing_ = true;
    emitting_ = true;
    burstDue_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleEffect::stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    burstDue_ = false;
    if (clearParticles) count_ = 0;
}

Affine ParticleEffect::simulationToWorld() const { return worldSpace ? Affine{} : transform().localToWorld(); }

void ParticleEffect::emit(int n) {
    if (n <= 0) return;
    fitPool();
    emitWith(n, transform().localToWorld());
}

void ParticleEffect::emitWith(int n, const Affine& pose) {
    Vec3 base = direction.sqrMagnitude() > 0 ? direction / direction.magnitude() : Vec3{0, 1, 0};
    int room = static_cast<int>(pool_.size()) - count_;
    n = std::min(n, room);
    for (int i = 0; i < n; ++i) {
        Particle& p = pool_[static_cast<size_t>(count_++)];
        float turn = random_.range(-0.5f, 0.5f) * spreadAngle * kRadians;
        float c = std::cos(turn), s = std::sin(turn);
        Vec3 dir{base.x * c - base.y * s, base.x * s + base.y * c, base.z};
        float v = speed + random_.range(-speedSpread, speedSpread);
        if (worldSpace) {
            // Leave along the direction as the effect faces it now (mirrored with its object).
            Vec3 w = pose.applyVector(dir);
            float len = w.magnitude();
            dir = len > 0 ? w / len : dir;
            p.position = pose.t;
        } else {
            p.position = {};
        }
        p.velocity = dir * v;
        p.age = 0;
        p.lifetime = lifetime;
        p.rotation = random_.range(0, 360);
        p.startColor = startColor;
    }
}

void ParticleEffect::age(float dt) {
    // The effect's own numbers read once: stores to the particles could otherwise be its fields.
    const float fall = gravity * dt;
    const float turn = spin * dt;
    Particle* const ps = pool_.data();
    int n = count_;
    for (int i = 0; i < n;) {
        Particle& p = ps[i];
        p.age += dt;
        if (!(p.age < p.lifetime)) {
            p = ps[--n];   // the last one takes its place
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        p.rotation = turnWithin360(p.rotation + turn);
        ++i;
    }
    count_ = n;
}

void ParticleEffect::simulate(float dt) {
    // Nothing out and nothing to send: no step changes anything (emit and play fit the pool).
    if (!playing_ && !emitting_ && count_ == 0) return;
    fitPool();
    if (dt < 0) dt = 0;
    age(dt);
    if (emitting_) {
        int due = 0;
        if (burstDue_) {
            due += std::max(burst, 0);
            burstDue_ = false;
        }
        bool cycles = duration > 0;
        // Emission by rate covers the part of this step that falls inside the cycle.
        float inCycle = cycles && !loop ? std::max(0.0f, std::min(dt, duration - cycleTime_)) : dt;
        if (rate > 0 && cycles) {
            rateCarry_ += rate * inCycle;
            // More than the pool holds is dropped anyway (and a huge count would not fit an int).
            float room = static_cast<float>(pool_.size());
            int n = rateCarry_ < room ? static_cast<int>(rateCarry_) : static_cast<int>(room);
            rateCarry_ = rateCarry_ < room ? rateCarry_ - static_cast<float>(n) : 0.0f;
            due += n;
        }
        cycleTime_ += dt;
        if (!cycles || cycleTime_ >= duration) {
            if (loop && cycles) {
                // A new cycle bursts again; a step longer than a cycle still bursts once.
                cycleTime_ = std::fmod(cycleTime_, duration);
                due += std::max(burst, 0);
            } else {
                emitting_ = false;
            }
        }
        if (due > 0) emitWith(due, transform().localToWorld());
    }
    if (!emitting_ && count_ == 0) playing_ = false;
}

}  // namespace eng
