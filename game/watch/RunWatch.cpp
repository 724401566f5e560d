/*
 * Watches one play scene from a component beside PlayerCollider and fills the shared RunRecord.
 * Flags are compared with those of the frame before, so a state that lasts many frames counts
 * once. A fall is recorded when it is found, with a score of 0, and update puts in the real score
 * afterwards.
 */
#include "game/watch/RunWatch.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/boosts/BoostController.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"

namespace {
// A scene without a player reads as not fallen.
bool playerFallen() {
    auto* pc = PlayerController::Instance.get();
    return pc && pc->IsLevelFailed;
}
}  // namespace

bool RunWatch::Attach(eng::World& world, std::shared_ptr<RunRecord> record) {
    auto* collider = world.findObjectOfType<PlayerCollider>();
    if (!collider) return false;
    // The record has to be set before the first update, which uses it without a null test.
    auto* watch = collider->gameObject().addComponent<RunWatch>();
    watch->record_ = std::move(record);
    return true;
}

void RunWatch::start() {
    spawnParent_ = world().find("ObstacleParent");
    // Starting from the present state keeps a player who has already fallen from being logged as a
    // new fall.
    failed_ = playerFallen();
}

void RunWatch::onTriggerEnter(eng::Collider& other) {
    // Contacts after the fall, or ones the player survived, record nothing.
    if (failed_ || !playerFallen()) return;
    // PlayerCollider has just handled this contact, and it made the player fall.
    failed_ = true;
    fallPending_ = true;
    record_->falls.push_back({world().time().frameCount(), 0, HazardKinds::OfVolume(other.gameObject())});
}

void RunWatch::update() {
    RunRecord& r = *record_;
    auto* gm = GameManager::Instance.get();
    if (gm) {
        // The test for a negative value keeps the first frame found.
        if (r.startFrame < 0 && gm->IsGameStarted) r.startFrame = world().time().frameCount();
        r.score = gm->prevScore;
    }
    const bool fallen = playerFallen();
    if (fallen && !failed_) {   // a fall no contact made (a script's, a tool's)
        r.falls.push_back({world().time().frameCount(), 0, HazardKind::None});
        fallPending_ = true;
    }
    // Following the flag back to false after a revival lets the next fall be recorded.
    failed_ = fallen;
    // Must come after r.score is refreshed above, or the fall would get the previous frame's
    // score.
    if (fallPending_) {
        r.falls.back().score = r.score;
        fallPending_ = false;
    }
    auto* boosts = BoostController::Instance.get();
    const bool boosted = boosts && boosts->IsBoosted;
    // A boost lasting from frame 10 to frame 300 adds one, at frame 10.
    if (boosted && !boosted_) ++r.boosts;
    boosted_ = boosted;
    auto* body = PlayerCollider::Instance.get();
    const bool shielded = body && body->IsShilded;
    if (shielded && !shielded_) ++r.shields;
    shielded_ = shielded;
    noteSpawns();
}

void RunWatch::noteSpawns() {
    eng::GameObject* parent = spawnParent_.get();
    if (!parent) return;
    // What is gone need not be remembered; what is new is counted once.
    eng::World& w = world();
    // Handles are kept instead of pointers because a placed object may be destroyed between
    // frames; a stale handle simply no longer resolves.
    seen_.erase(std::remove_if(seen_.begin(), seen_.end(), [&w](eng::Handle h) { return !w.resolve(h); }),
                seen_.end());
    for (eng::GameObject* child : parent->children()) {
        if (std::find(seen_.begin(), seen_.end(), child->handle()) != seen_.end()) continue;
        seen_.push_back(child->handle());
        // With Pickup and None set apart, the remaining kinds are 0 to 5, which fits the six
        // counters of spawned.
        const HazardKind kind = HazardKinds::OfSpawn(*child);
        if (kind == HazardKind::Pickup) ++record_->pickups;
        else if (kind != HazardKind::None) ++record_->spawned[static_cast<int>(kind)];
    }
}
