/*
 * Moves the camera toward its target plus Offset, by at most Speed units per second of game time,
 * and after a failed level follows a little longer before asking for a revive and holding still.
 */
#include "game/core/CameraFollower.h"

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "game/player/PlayerController.h"
#include "game/state/RunScreens.h"

void CameraFollower::reflect(eng::TypeBuilder<CameraFollower>& t) {
    t.field("ObjToFollow", &CameraFollower::ObjToFollow)
        .privateField("Speed", &CameraFollower::Speed)
        .privateField("Offset", &CameraFollower::Offset)
        .privateField("FollowInt", &CameraFollower::FollowInt)
        .field("LoopOnce", &CameraFollower::LoopOnce);
}

void CameraFollower::onContentLoaded() {
    if (!ObjToFollow) eng::reportContentError(*this, "ObjToFollow", "needs the object the camera follows (the player)");
}

void CameraFollower::lateUpdate() {
    PlayerController* player = PlayerController::Instance.get();
    if (player && player->IsLevelFailed) {
        ++FollowInt;
        // Counts calls, not seconds: the first 64 after a failure still follow, and the 65th asks
        // for the revive. LoopOnce keeps later calls from asking again.
        if (FollowInt > 64) {
            if (!LoopOnce) {
                RunScreens::AskForRevive();
                LoopOnce = true;
            }
            return;
        }
    } else {
        // Any call without a failure restarts the count, so the next failure gets its full 64
        // calls.
        FollowInt = 0;
    }
    eng::GameObject* target = ObjToFollow.get();
    if (!target) return;
    float dt = world().time().deltaTime();
    transform().setPosition(
        eng::Vec3::moveTowards(transform().position(), target->transform().position() + Offset, Speed * dt));
}
