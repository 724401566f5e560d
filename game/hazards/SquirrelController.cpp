/*
 * Runs a squirrel to and fro between two points in the hazard's own space. The frame update turns
 * IsLeftSide into a facing and a TargetPos; the physics step moves the runner there and flips
 * IsLeftSide on arrival, which gives the next update the opposite target. A strike hides the
 * runner and puts the hit effect in its place.
 */
#include "game/hazards/SquirrelController.h"

#include "engine/core/World.h"
#include "engine/reflect/FieldRange.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/hazards/HazardRules.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kRunEnd = 1.65f;
constexpr float kRunHeight = 0.42f;
constexpr float kArrivedSq = 1e-10f;
constexpr float kHurryGap = 3.0f;
constexpr float kHurry = 2.5f;
}  // namespace

void SquirrelController::reflect(eng::TypeBuilder<SquirrelController>& t) {
    t.privateField("SquirrelObj", &SquirrelController::SquirrelObj)
        .privateField("Player", &SquirrelController::Player)
        .field("SwitchSpeed", &SquirrelController::SwitchSpeed, eng::FieldRange{0.1, 100})
        .privateField("TargetPos", &SquirrelController::TargetPos)
        .privateField("IsLeftSide", &SquirrelController::IsLeftSide)
        .method("DestroySquirrelHere", &SquirrelController::DestroySquirrelHere);
}

void SquirrelController::onEnable() { HazardRules::SideFlip(*this); }

void SquirrelController::start() {
    SquirrelObj = gameObject().child(0);
    Player = world().findWithTag("Player");
}

void SquirrelController::update() {
    if (eng::GameObject* runner = SquirrelObj.get(); HazardRules::Alive(runner)) {
        // Faces the way it runs; the sprite is drawn running right.
        runner->transform().setLocalEulerAngles(IsLeftSide ? eng::Vec3{0, 180, 0} : eng::Vec3{0, 0, 0});
        TargetPos = {IsLeftSide ? -kRunEnd : kRunEnd, kRunHeight, 0};
    }
    HazardRules::RemoveIfLeftBehind(gameObject(), Player);
}

void SquirrelController::fixedUpdate() {
    eng::GameObject* runner = SquirrelObj.get();
    if (!HazardRules::Alive(runner)) return;
    eng::Vec3 at = runner->transform().localPosition();
    // Compares squared lengths, so 1e-10 means within 0.00001 units of the target.
    if ((at - TargetPos).sqrMagnitude() < kArrivedSq) {
        IsLeftSide = !IsLeftSide;
        return;
    }
    float speed = SwitchSpeed;
    float py = 0;
    PlayerController* pc = PlayerController::Instance.get();
    // The gap is the hazard's height minus the climber's: in the fast phase, 12 against 9.5 gives
    // 2.5 and hurries, and so does a squirrel already below the climber, whose gap is negative. At
    // the default SwitchSpeed that means 37.5 units per second instead of 15.
    if (pc && pc->UpwardSpeed > PlayerController::FastPhaseFrom && HazardRules::PlayerHeight(Player, py) &&
        transform().position().y - py <= kHurryGap)
        speed = kHurry * SwitchSpeed;
    float step = speed * world().time().deltaTime();
    runner->transform().setLocalPosition(eng::Vec3::moveTowards(at, TargetPos, step));
}

void SquirrelController::DestroySquirrelHere() {
    eng::GameObject* runner = gameObject().child(0);
    eng::GameObject* hit = gameObject().child(1);
    if (runner) runner->setActive(false);
    if (hit) {
        hit->setActive(true);
        // Both are children of this object, so the local position carries over unchanged.
        if (runner) hit->transform().setLocalPosition(runner->transform().localPosition());
    }
    if (auto* sound = GamePlaySoundManager::Instance.get()) sound->OnSquirrelHit();
}
