/*
 * Carries the ninja up the shaft and from wall to wall. The frame update reads taps and flips
 * IsLeftSide; the physics step turns that into TargetPos, slides the body towards it in local
 * space and moves this whole object up. Once FallDownPlayer sets IsLevelFailed, the physics step
 * runs FallStep instead, until ReviveAgain returns the ninja to LastYPos, the height where the
 * fall began.
 */
#include "game/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldRange.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/core/CameraFollower.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerCollider.h"
#include "game/state/RunState.h"

namespace {
constexpr float kWallX = 1.9f;
constexpr float kBoostWallX = 1.6f;
constexpr float kTapReach = 0.5f;
constexpr float kLandReach = 1.0f;
constexpr float kArrivedSq = 1e-10f;
// Added once per physics step and not scaled by time: gaining 1 unit per second takes about 2985
// steps.
constexpr float kSpeedUpPerStep = 0.000335f;
constexpr float kFastSwitchSpeed = 17.25f;
constexpr float kClimbCap = 10.25f;
}  // namespace

void PlayerController::reflect(eng::TypeBuilder<PlayerController>& t) {
    t.privateField("PlayerObj", &PlayerController::PlayerObj)
        .staticField("Instance", &PlayerController::Instance)
        .field("IsLeftSide", &PlayerController::IsLeftSide)
        .field("IsInAir", &PlayerController::IsInAir)
        .field("UpwardSpeed", &PlayerController::UpwardSpeed, eng::FieldRange{0, 100})
        .field("SwitchSpeed", &PlayerController::SwitchSpeed, eng::FieldRange{0.1, 100})
        .privateField("TargetPos", &PlayerController::TargetPos)
        .privateField("LoopOnce", &PlayerController::LoopOnce)
        .field("LastYPos", &PlayerController::LastYPos, eng::FieldRange::coordinate())
        .field("IsLevelFailed", &PlayerController::IsLevelFailed)
        .method("FallDownPlayer", &PlayerController::FallDownPlayer)
        .method("ReviveAgain", &PlayerController::ReviveAgain);
}

void PlayerController::onContentLoaded() {
    if (!gameObject().child(0)) eng::reportContentError(*this, "PlayerObj", "needs the body as its object's child 0");
}

void PlayerController::awake() {
    Instance = this;
    PlayerObj = gameObject().child(0);
}

void PlayerController::SetBodySpriteShown(bool shown) {
    if (eng::GameObject* body = PlayerObj.get())
        if (auto* sprite = body->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(shown);
}

void PlayerController::ShowChild(eng::GameObject* parent, int index, bool shown) {
    if (!parent) return;
    if (eng::GameObject* c = parent->child(index)) c->setActive(shown);
}

void PlayerController::update() {
    // FallStep decides what is shown during a fall.
    if (IsLevelFailed) return;
    if (RunState::Boosted()) {
        SetBodySpriteShown(false);
        return;
    }
    eng::GameObject* body = PlayerObj.get();
    if (!body) return;
    auto& input = world().input();
    GameManager* gm = GameManager::Instance.get();
    // A press that a widget took (a button, a paged list) never counts as a tap on the game;
    // pictures and panels let presses through, even while paused.
    if (!input.selected() && input.pointerDown() && input.gameAreaTapped() && gm && gm->IsGameStarted && gm->CanJump &&
        eng::Vec3::distance(body->transform().localPosition(), TargetPos) < kTapReach) {
        // Only a body within 0.5 of its target can jump. Heading for 1.9, it accepts a tap at x =
        // 1.5 (0.4 away) but not at 1.3 (0.6 away), so a tap just before landing already counts.
        IsLeftSide = !IsLeftSide;
        if (auto* sound = GamePlaySoundManager::Instance.get()) sound->OnJump();
    }
    // On a wall the body's own sprite shows, in the air its child 0; IsInAir comes from the last
    // physics step.
    SetBodySpriteShown(!IsInAir);
    ShowChild(body, 0, IsInAir);
}

void PlayerController::fixedUpdate() {
    if (RunState::Paused()) return;
    float dt = world().time().deltaTime();
    if (IsLevelFailed) {
        FallStep(dt);
        return;
    }
    eng::GameObject* body = PlayerObj.get();
    if (!body) return;
    bool left = IsLeftSide;
    bool boost = RunState::Boosted();
    eng::Transform& bt = body->transform();
    bt.setLocalRotation(eng::Quat::euler(0, left ? 0.0f : 180.0f, 0));
    if (boost) {
        TargetPos = {left ? -kBoostWallX : kBoostWallX, 0, 0};
        // A boost jumps by itself: reaching one wall flips the side, and the next step heads for
        // the other. IsInAir is false for that one step.
        if ((bt.localPosition() - TargetPos).sqrMagnitude() < kArrivedSq) {
            IsInAir = false;
            IsLeftSide = !IsLeftSide;
        } else {
            bt.setLocalPosition(eng::Vec3::moveTowards(bt.localPosition(), TargetPos, 0.4f * SwitchSpeed * dt));
            IsInAir = true;
        }
        // UpwardSpeed itself does not grow in this branch, so the climb returns to its earlier
        // pace after the boost.
        transform().translate({0, 1.75f * UpwardSpeed * dt, 0});
    } else {
        TargetPos = {left ? -kWallX : kWallX, 0, 0};
        if ((bt.localPosition() - TargetPos).sqrMagnitude() < kArrivedSq) {
            LoopOnce = false;
            IsInAir = false;
        } else {
            bt.setLocalPosition(eng::Vec3::moveTowards(bt.localPosition(), TargetPos, SwitchSpeed * dt));
            IsInAir = true;
            // The landing sound starts up to 1 unit before the wall; LoopOnce keeps it to one per
            // crossing and is cleared on arrival.
            if (eng::Vec3::distance(bt.localPosition(), TargetPos) < kLandReach && !LoopOnce) {
                if (auto* sound = GamePlaySoundManager::Instance.get()) sound->OnLand();
                LoopOnce = true;
            }
        }
        GameManager* gm = GameManager::Instance.get();
        if (gm && gm->IsGameStarted) {
            transform().translate({0, UpwardSpeed * dt, 0});
            UpwardSpeed += kSpeedUpPerStep;
            if (UpwardSpeed > FastPhaseFrom) SwitchSpeed = kFastSwitchSpeed;
            // Clamped after the increase, so no step here ends above 10.25.
            if (UpwardSpeed > kClimbCap) UpwardSpeed = kClimbCap;
        }
    }
    // Zero marks that no fall is under way; FallStep relies on it to recognise its first step.
    LastYPos = 0;
}

void PlayerController::FallStep(float dt) {
    // First step of a fall only: the sound plays once, and the height is kept for ReviveAgain
    // before the drop below changes it.
    if (LastYPos == 0) {
        if (auto* sound = GamePlaySoundManager::Instance.get()) sound->OnNinjaFall();
        LastYPos = transform().position().y;
    }
    eng::GameObject* body = PlayerObj.get();
    if (body) {
        if (auto* anim = body->getComponent<eng::Animator>()) anim->setEnabled(false);
        SetBodySpriteShown(false);
    }
    ShowChild(&gameObject(), 1, false);
    if (body) {
        ShowChild(body, 0, false);
        ShowChild(body, 1, true);
        for (int i = 2; i <= 4; ++i) ShowChild(body, i, false);
        eng::Transform& bt = body->transform();
        bt.setLocalPosition(eng::Vec3::moveTowards(bt.localPosition(), {0, 0, 0}, 0.35f * SwitchSpeed * dt));
    }
    transform().translate({0, -0.75f * UpwardSpeed * dt, 0});
    // Repeated every step, so a pickup touched while falling gives no lasting shield.
    if (auto* collider = PlayerCollider::Instance.get()) collider->IsShilded = false;
}

// Only sets flags; the drop itself starts with the next unpaused physics step.
void PlayerController::FallDownPlayer() {
    IsLevelFailed = true;
    if (auto* gm = GameManager::Instance.get()) gm->IsGameStarted = false;
}

void PlayerController::ReviveAgain() {
    if (auto* cf = world().findObjectOfType<CameraFollower>()) cf->LoopOnce = false;
    IsLevelFailed = false;
    // Must happen before the next physics step, which finds IsLevelFailed cleared and sets
    // LastYPos back to 0.
    transform().setPosition({0, LastYPos, 0});
    eng::GameObject* body = PlayerObj.get();
    if (body) {
        if (auto* anim = body->getComponent<eng::Animator>()) anim->setEnabled(false);
        SetBodySpriteShown(true);
    }
    ShowChild(&gameObject(), 1, false);
    if (body)
        for (int i = 0; i <= 4; ++i) ShowChild(body, i, false);
    if (auto* gm = GameManager::Instance.get()) gm->StartCountDown();
}
