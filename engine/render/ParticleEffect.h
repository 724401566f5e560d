#pragma once
// Our particle effect: sparks, feathers, broken tiles, the foot trail. While playing it emits
// `burst` particles at the start of each cycle of `duration` seconds and `rate` a second
// throughout; a cycle repeats when `loop` is set, else emission ends with it. Each particle leaves
// the effect's origin along `direction` turned by up to half of `spreadAngle` degrees either way
// about z (360 sprays all round), at `speed` give or take `speedSpread`, falls with `gravity`
// (world units per second squared, towards -y), fades from the start colour to `endColor` and
// from `startSize` to `endSize` (world units) over its `lifetime`, and turns at `spin` degrees a
// second from a random start.
//
// Simulation runs in update() on game time, so slow motion slows the effects too. Particles live
// in a pool of `maxParticles` made when the effect wakes (and again only if that count changes);
// a full pool drops new particles. Random draws come from the effect's own generator, reseeded
// from `seed` at each play() (seed 0: a seed of its own, from the order effects were made), so
// the game's random sequence never depends on effects and a replay looks the same.
//
// `worldSpace` keeps emitted particles where they are in the world while the effect moves on
// (a trail); otherwise they move with the effect and are in its local units: draw them through
// simulationToWorld(). The start colour is the effect's tint, so animation recolours new
// particles. Showing the effect's object plays it when `playOnAwake` is set; hiding it stops it
// and clears its particles. play() emits on the next simulation step, so a start colour set right
// after play() (as a kill recolours the foot effect) already applies to the burst.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/Tintable.h"
#include "engine/content/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/memory/BlockPool.h"
#include "engine/reflect/FieldRange.h"
#include "engine/render/ParticleRandom.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

class ParticleEffect : public Component, public Tintable {
public:
    using KindClass = ParticleEffect;
    static constexpr uint32_t kKind = ComponentKind::ParticleEffect;
    struct Particle {
        Vec3 position;   // world, or the effect's local space (see worldSpace)
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float rotation = 0;   // degrees, counter-clockwise about z
        Color startColor;     // as emitted; the fade starts here
    };

    // The most particles content may ask of one effect (a pool, a burst, a second's rate).
    static constexpr int kMaxPool = 10000;

    const SpriteAsset* sprite = nullptr;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float rate = 0;
    int burst = 10;
    float lifetime = 1;
    float speed = 2;
    float speedSpread = 0;
    float spreadAngle = 360;
    Vec3 direction{0, 1, 0};
    float gravity = 0;
    float startSize = 0.2f;
    float endSize = 0.2f;
    float spin = 0;
    int maxParticles = 64;
    bool worldSpace = false;
    int sortingOrder = 0;
    int seed = 0;

    ParticleEffect();
    Color& tint() override { return startColor; }

    // Starts emitting (no effect while already playing).
    void play();
    // Ends emission; particles already out live out their lives, unless `clear`.
    void stop(bool clear = false);
    void clear() { count_ = 0; }
    // Emits n particles at once, playing or not.
    void emit(int n);
    // Playing from play() until stop(), or until a cycle that does not loop has ended and its
    // last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    std::span<const Particle> particles() const { return {pool_.data(), static_cast<size_t>(count_)}; }
    // A particle's size (world units) and colour for its age, made when asked (by drawing) rather
    // than every step.
    float sizeOf(const Particle& p) const { return startSize + (endSize - startSize) * (p.age / p.lifetime); }
    Color colorOf(const Particle& p) const { return Color::lerp(p.startColor, endColor, p.age / p.lifetime); }
    // From the space particles are in to the world: identity in world space, else the effect's pose.
    Affine simulationToWorld() const;

    // One step of `dt` seconds (update() calls it with the frame's game time).
    void simulate(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void reserveStorage() override { fitPool(); }

    template <class B>
    static void reflect(B& t) {
        t.field("sprite", &ParticleEffect::sprite);
        t.field("startColor", &ParticleEffect::startColor);
        t.field("endColor", &ParticleEffect::endColor);
        t.field("duration", &ParticleEffect::duration, FieldRange::seconds());
        t.field("loop", &ParticleEffect::loop);
        t.field("playOnAwake", &ParticleEffect::playOnAwake);
        // Counts are bounded by what a pool can hold: every particle of a pool is made when it wakes.
        t.field("rate", &ParticleEffect::rate, FieldRange{0, kMaxPool});
        t.field("burst", &ParticleEffect::burst, FieldRange{0, kMaxPool});
        t.field("lifetime", &ParticleEffect::lifetime, FieldRange::seconds());
        // World units a second (squared for gravity): well past anything that stays on screen.
        t.field("speed", &ParticleEffect::speed, FieldRange{0, 1000});
        t.field("speedSpread", &ParticleEffect::speedSpread, FieldRange{0, 1000});
        t.field("spreadAngle", &ParticleEffect::spreadAngle, FieldRange{0, 360});
        t.field("direction", &ParticleEffect::direction, FieldRange{-1000, 1000});
        t.field("gravity", &ParticleEffect::gravity, FieldRange{-1000, 1000});
        t.field("startSize", &ParticleEffect::startSize, FieldRange{0, 1000});
        t.field("endSize", &ParticleEffect::endSize, FieldRange{0, 1000});
        t.field("spin", &ParticleEffect::spin, FieldRange{-100000, 100000});   // degrees a second
        t.field("maxParticles", &ParticleEffect::maxParticles, FieldRange{0, kMaxPool});
        t.field("worldSpace", &ParticleEffect::worldSpace);
        t.field("sortingOrder", &ParticleEffect::sortingOrder, FieldRange::sortingOrder());
        t.field("seed", &ParticleEffect::seed, FieldRange::anyInt());
        t.method("Play", &ParticleEffect::play);
        t.method("Stop", &ParticleEffect::stopEmitting);
        t.method("Emit", &ParticleEffect::emit);
    }

private:
    void stopEmitting() { stop(false); }
    // The pool made again only when `maxParticles` changed; told in place, as every step asks.
    void fitPool() {
        if (pool_.size() != static_cast<size_t>(maxParticles > 0 ? maxParticles : 0)) refitPool();
    }
    void refitPool();
    void checkContent() const;
    void emitWith(int n, const Affine& pose);
    void age(float dt);

    std::vector<Particle, PoolAllocator<Particle>> pool_;   // effects come and go with hazards
    int count_ = 0;
    ParticleRandom random_;
    uint32_t ownSeed_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;   // the part of a particle owed by `rate`, carried to the next step
};

}  // namespace eng
