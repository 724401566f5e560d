/*
 * Sorts game objects into hazard kinds and converts kinds to names and back. A touched volume is
 * judged by its tag and a placed object by its component, so both sets of rules must change
 * together if causes of falls are to match the counts of placed hazards.
 */
#include "game/watch/HazardKind.h"

#include "engine/scene/GameObject.h"
#include "game/hazards/BirdController.h"
#include "game/hazards/RoofController.h"
#include "game/hazards/RunningNinja.h"
#include "game/hazards/ShildController.h"
#include "game/hazards/SpikeNinja.h"
#include "game/hazards/SquirrelController.h"

namespace {
// Indexed by the enum's value, so the order must match HazardKind and a new kind needs its name in
// the same place.
constexpr const char* kNames[] = {"squirrel", "bird", "spike", "bomb", "roof", "runner", "pickup", "none"};
}

const char* HazardKinds::Name(HazardKind kind) { return kNames[static_cast<int>(kind)]; }

HazardKind HazardKinds::FromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (name == kNames[i]) return static_cast<HazardKind>(i);
    return HazardKind::None;
}

HazardKind HazardKinds::OfVolume(const eng::GameObject& touched) {
    const std::string& tag = touched.tag();
    if (tag == "Squirrel") return HazardKind::Squirrel;
    if (tag == "Bird") return HazardKind::Bird;
    // Spikes and bombs share this tag; only a parent named "BombParent" makes it a bomb.
    if (tag == "Spikes")
        return touched.parent() && touched.parent()->name() == "BombParent" ? HazardKind::Bomb : HazardKind::Spike;
    if (tag == "Roof") return HazardKind::Roof;
    if (tag == "RunningNinja") return HazardKind::Runner;
    if (tag == "Shield") return HazardKind::Pickup;
    return HazardKind::None;
}

HazardKind HazardKinds::OfSpawn(const eng::GameObject& spawned) {
    if (spawned.getComponent<SquirrelController>()) return HazardKind::Squirrel;
    if (spawned.getComponent<BirdController>()) return HazardKind::Bird;
    // Both kinds carry SpikeNinja, so the exact object name decides, and any other name counts as
    // a bomb.
    if (spawned.getComponent<SpikeNinja>())
        return spawned.name() == "1.SpikeNinja" ? HazardKind::Spike : HazardKind::Bomb;
    if (spawned.getComponent<RoofController>()) return HazardKind::Roof;
    if (spawned.getComponent<RunningNinja>()) return HazardKind::Runner;
    if (spawned.getComponent<ShildController>()) return HazardKind::Pickup;
    return HazardKind::None;
}
