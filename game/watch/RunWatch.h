#pragma once
// Watches a run in the play scene for the tools (a recorded session, a replay, a balance run) and
// keeps what it came to in a RunRecord, which outlives the scene. It is not content: a tool adds
// it to the player's body, beside PlayerCollider, when the play scene has loaded, and it changes
// nothing in the game.
//
// On the body it hears the same trigger contacts as PlayerCollider, after it, so a contact that
// made the player fall names the hazard that did. Each frame, after the game's own updates, it
// notes the run's start, its score, boosts and shields as they begin, and what the obstacle
// generator has placed.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Refs.h"
#include "game/watch/RunRecord.h"

namespace eng {
class World;
}

class RunWatch : public eng::Component {
public:
    template <class B>
    static void reflect(B&) {}

    // Adds a watch to the player of the loaded scene, writing into `record`; false when the scene
    // has no player (not the play scene).
    static bool Attach(eng::World& world, std::shared_ptr<RunRecord> record);

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    void noteSpawns();

    std::shared_ptr<RunRecord> record_;
    eng::ObjectRef spawnParent_;
    std::vector<eng::Handle> seen_;   // what the generator placed that has been counted
    bool failed_ = false;             // the player has fallen (and not been revived)
    bool boosted_ = false;
    bool shielded_ = false;
    bool fallPending_ = false;        // a fall found by a contact, its score still to come
};
