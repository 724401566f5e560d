/*
 * Tracks the hazards in the scene, plays their motion and the ninja's forward, and queues a tap
 * when leaping now is the best choice. On each think(), look() refreshes known_, fills threats_
 * and measures the ninja; play() then tries one waiting time after another against threats_
 * without changing the bot. No plan is kept: a leap worth delaying is worked out again on the next
 * call. Velocities need calls on consecutive frames.
 */
#include "platform/headless/BalanceBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/VolumeBounds.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/boosts/BoostController.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"

namespace headless {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWall = 1.9f;
constexpr float kTapReach = 0.5f;       // a tap counts this near the wall
constexpr float kSquirrelRun = 1.65f;   // squirrels run between these, either side of the middle
constexpr float kMargin = 0.04f;        // the bot's volumes are a little larger than the game's
constexpr float kLookAhead = 9.0f;      // hazards further above than this cannot matter within the horizon

// Index and generation together, so an index reused with a new generation counts as a new hazard.
uint64_t key(eng::Handle h) { return (uint64_t(h.index) << 32) | h.generation; }

bool kills(HazardKind k) { return k != HazardKind::Pickup && k != HazardKind::None; }
bool breaksInAir(HazardKind k) { return k != HazardKind::Roof && k != HazardKind::Runner; }
}  // namespace

BalanceBot::BalanceBot(BotSkill skill, uint32_t seed) : skill_(std::move(skill)), random_(seed) {}

bool BalanceBot::look(eng::World& world, Me& me) {
    auto* pc = PlayerController::Instance.get();
    auto* body = PlayerCollider::Instance.get();
    auto* gm = GameManager::Instance.get();
    eng::Camera* cam = eng::Camera::main(world);
    if (!pc || !body || !gm || !cam) return false;
    eng::GameObject* bodyObj = pc->gameObject().child(0);
    auto* volume = body->gameObject().getComponent<eng::BoxCollider>();
    if (!bodyObj || !volume) return false;

    const eng::Vec3 root = pc->transform().position();
    me.rootX = root.x;
    me.rootY = root.y;
    me.bodyX = bodyObj->transform().localPosition().x;
    me.left = pc->IsLeftSide;
    me.climb = gm->IsGameStarted ? pc->UpwardSpeed * kFrame : 0;
    me.sideways = pc->SwitchSpeed * kFrame;
    me.offset = {std::abs(volume->offset.x), volume->offset.y};
    me.half = {volume->size.x / 2 + kMargin, volume->size.y / 2 + kMargin};
    me.shield = body->IsShilded;

    const long frame = world.time().frameCount();
    const eng::Vec3 camAt = cam->transform().position();
    const float viewBottom = camAt.y - cam->orthographicSize, viewTop = camAt.y + cam->orthographicSize;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // Seconds to frames at 60 a second: 0.25 s gives 15, 0.12 s gives 7.
    const long reaction = std::lround(skill_.reactionSeconds * 60);
    threats_.clear();
    for (eng::Collider* c : world.colliders()) {
        if (!c->isActiveAndEnabled() || c->bodyObject()) continue;
        const HazardKind kind = HazardKinds::OfVolume(c->gameObject());
        if (!kills(kind)) continue;
        const eng::VolumeBounds b = eng::VolumeBounds::of(c->worldShape());
        const Box box{{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2}, {(b.maxX - b.minX) / 2, (b.maxY - b.minY) / 2}};
        auto it = known_.find(key(c->handle()));
        if (it == known_.end()) {
            if (b.maxY < viewBottom || b.minY > viewTop) continue;   // not yet seen
            it = known_.emplace(key(c->handle()), Known{box, {}, kind, frame, frame}).first;
        }
        Known& k = it->second;
        // Must come before the box is overwritten, as the velocity is the step from last frame's
        // box. A hazard added just now has lastSeen equal to this frame and keeps zero velocity.
        if (k.lastSeen == frame - 1)
            k.velocity = {box.centre.x - k.box.centre.x, box.centre.y - k.box.centre.y};
        k.box = box;
        k.lastSeen = frame;
        // The miss is drawn once, when the reaction time is up, so a missed hazard stays ignored
        // for as long as it is tracked.
        if (!k.noticed && frame - k.firstSeen >= reaction) {
            k.noticed = true;
            k.missed = chance(random_) < skill_.missRate;
        }
        if (k.noticed && !k.missed && box.centre.y - box.half.y < me.rootY + kLookAhead &&
            box.centre.y + box.half.y > me.rootY - 2)
            threats_.push_back(k);
    }
    // What has gone is forgotten.
    for (auto it = known_.begin(); it != known_.end();)
        it = it->second.lastSeen == frame ? std::next(it) : known_.erase(it);
    return true;
}

// Stops at the first fatal contact; a death of 61 means the ninja outlived the horizon. Hazards
// move in a straight line from their present place, apart from squirrels.
BalanceBot::Outcome BalanceBot::play(const Me& me, int delay) const {
    float x = me.bodyX, y = me.rootY;
    bool shield = me.shield;
    int killed = 0;
    // Each hazard counts once: boxes can overlap for several frames, and without this a hazard
    // that took the shield would kill on the next.
    std::vector<bool> met(threats_.size(), false);
    for (int t = 1; t <= kHorizon; ++t) {
        // A tap before frame 1 is heard in frame 1 and moves the ninja from frame 2.
        const bool left = delay < 0 || t < delay + 2 ? me.left : !me.left;
        const float target = left ? -kWall : kWall;
        // The last step lands exactly on the wall, so a contact in the landing frame already
        // counts as on the wall.
        x = std::abs(target - x) <= me.sideways ? target : x + std::copysign(me.sideways, target - x);
        y += me.climb;
        const bool inAir = std::abs(target - x) > 1e-5f;
        // The volume changes sides when the leap starts, not when it lands.
        const float cx = me.rootX + x + (left ? me.offset.x : -me.offset.x), cy = y + me.offset.y;
        for (size_t i = 0; i < threats_.size(); ++i) {
            if (met[i]) continue;
            const Known& h = threats_[i];
            float hx = h.box.centre.x + h.velocity.x * t;
            const float hy = h.box.centre.y + h.velocity.y * t;
            if (h.kind == HazardKind::Squirrel) {   // it turns at the ends of its run
                const float span = 2 * kSquirrelRun, from = hx + kSquirrelRun;
                // Folds the straight path back into the run. With hx at 2.0, from is 3.65, beyond
                // the span of 3.3, so it becomes 6.6 - 3.65 = 2.95 and hx 1.30, as far inside the
                // end as it was beyond. The second fmod brings a negative remainder into range.
                const float folded = std::fmod(std::fmod(from, 2 * span) + 2 * span, 2 * span);
                hx = (folded <= span ? folded : 2 * span - folded) - kSquirrelRun;
            }
            if (std::abs(hx - cx) > h.box.half.x + me.half.x || std::abs(hy - cy) > h.box.half.y + me.half.y) continue;
            met[i] = true;
            if (inAir && breaksInAir(h.kind)) {
                ++killed;
            } else if (shield) {
                shield = false;
            } else {
                return {t, killed};
            }
        }
    }
    return {kHorizon + 1, killed};
}

void BalanceBot::think(eng::World& world) {
    Me me;
    // Looks before the checks below, so hazards stay tracked and reaction times run on while no
    // tap is possible.
    if (!look(world, me)) return;
    auto* gm = GameManager::Instance.get();
    auto* pc = PlayerController::Instance.get();
    auto* boosts = BoostController::Instance.get();
    if (!gm->IsGameStarted || !gm->CanJump || pc->IsLevelFailed || (boosts && boosts->IsBoosted)) return;
    if (std::abs((me.left ? -kWall : kWall) - me.bodyX) >= kTapReach) return;   // a tap now would not count

    bool leap = false;
    const Outcome stay = play(me, -1);
    if (stay.death > kHorizon) {
        const Outcome now = play(me, 0);
        leap = now.death > kHorizon && now.kills > 0;
    } else {
        // The safe leaps, by how long the bot waits; the first run of them starts at `first`.
        int first = -1, last = -1, furthest = 0, bestDeath = 0;
        // Waiting past the fatal contact cannot help, so the delays end there. Among equal
        // outcomes the shortest delay is kept.
        for (int d = 0; d < stay.death; ++d) {
            const Outcome o = play(me, d);
            if (o.death > bestDeath) bestDeath = o.death, furthest = d;
            if (o.death > kHorizon) {
                if (first < 0) first = d;
                if (last == d - 1 || last < 0) last = d;
            } else if (first >= 0) {
                break;
            }
        }
        // If delays 0 to 5 are safe, last is 5 and the bot waits; it taps once last is down to 2.
        // A first safe delay above 0 means that leaping now is fatal, so it waits then too.
        if (first == 0) leap = last <= kSpare;
        else if (first < 0) leap = furthest == 0 && bestDeath > stay.death;
    }
    if (!leap) return;
    // A tap on the game area, as a key standing for one.
    world.input().queueGameAreaPress({0, 0});
    world.input().queueRelease({0, 0});
    ++taps_;
}

}  // namespace headless
