/*
 * Keeps a single bird through Instance and runs its life from update: hold still, ride above the
 * climber while the wait runs down, then switch the Animator on. That Animator doubles as the
 * state, since an enabled one means the dive has begun. onDestroy frees Instance for the next
 * bird.
 */
#include "game/hazards/BirdController.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/hazards/HazardRules.h"
#include "game/player/PlayerController.h"
#include "game/state/RunState.h"

namespace {
constexpr float kRideAbove = 3.75f;
constexpr float kFastDiveSpeed = 1.75f;
constexpr float kBoostedDiveSpeed = 2.0f;
constexpr float kGoneAfterDive = 3.0f;
}  // namespace

void BirdController::reflect(eng::TypeBuilder<BirdController>& t) {
    t.privateField("Player", &BirdController::Player)
        .privateField("RandomFollowWait", &BirdController::RandomFollowWait)
        .staticField("Instance", &BirdController::Instance)
        .method("DestoyBirdHere", &BirdController::DestoyBirdHere);
}

void BirdController::awake() {
    // One bird at a time: the one already in the shaft stays.
    if (Instance) {
        world().destroy(&gameObject());
        return;
    }
    Instance = this;
}

void BirdController::onEnable() { HazardRules::SideFlip(*this); }

void BirdController::start() {
    Player = world().findWithTag("Player");
    RandomFollowWait = world().random().range(80, 250);
}

void BirdController::update() {
    // A pause or count-down also stops the wait from running down.
    if (RunState::Paused() || RunState::CountDownShowing()) return;
    float py = 0;
    if (!HazardRules::PlayerHeight(Player, py)) return;
    // Left behind: the removal is marked, and the rest of this frame still runs.
    HazardRules::RemoveIfLeftBehind(gameObject(), py);
    eng::Vec3 pos = transform().position();
    // If the climber sinks and the gap opens past 3.75 again, the bird stays where it is and the
    // wait stops until the gap closes.
    if (pos.y - py > kRideAbove) return;
    transform().setPosition({pos.x, py + kRideAbove, pos.z});
    // A boost halves the ride: a wait of 100 lasts 50 frames instead of 100.
    RandomFollowWait -= RunState::Boosted() ? 2 : 1;
    auto* anim = gameObject().getComponent<eng::Animator>();
    if (!anim) return;   // the template's layout is checked when the scene loads
    // Without the enabled test, the dive and its timed removal would be started again every frame.
    if (RandomFollowWait > 0 || anim->enabled()) return;
    anim->setEnabled(true);
    PlayerController* pc = PlayerController::Instance.get();
    if (pc && pc->UpwardSpeed > PlayerController::FastPhaseFrom) anim->speed = kFastDiveSpeed;
    if (RunState::Boosted()) anim->speed = kBoostedDiveSpeed;   // a boost wins over the fast phase
    world().destroy(&gameObject(), kGoneAfterDive);
}

void BirdController::DestoyBirdHere() {
    eng::GameObject* body = gameObject().child(0);
    eng::GameObject* hit = gameObject().child(1);
    if (body) body->setActive(false);
    if (hit) {
        hit->setActive(true);
        // The effect appears where the body was struck. The body is only hidden, so its position
        // can still be read.
        if (body) hit->transform().setPosition(body->transform().position());
    }
    if (auto* sound = GamePlaySoundManager::Instance.get()) sound->OnBirdHit();
}

void BirdController::onDestroy() {
    // A bird turned away in awake also ends up here, and must not clear the reference to the one
    // that stayed.
    if (Instance.get() == this) Instance = nullptr;
}
