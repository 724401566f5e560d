#pragma once
// The kinds of hazard a run meets, as the tools that watch runs name them: in a replay's results,
// a balance run's table and its charts.
#include <string>

namespace eng {
class GameObject;
}

enum class HazardKind { Squirrel, Bird, Spike, Bomb, Roof, Runner, Pickup, None };

class HazardKinds {
public:
    static constexpr int kHazards = 6;   // Squirrel to Runner: the kinds that can end a run

    static const char* Name(HazardKind kind);   // "squirrel", "bird", ... "pickup", "none"
    static HazardKind FromName(const std::string& name);   // None for a name that is not one
    // The kind of a trigger the player touched, by its tag (and a spike's holder), as the contact
    // handling tells them apart; None for an untagged volume.
    static HazardKind OfVolume(const eng::GameObject& touched);
    // The kind of an object the obstacle generator placed, by the component it carries.
    static HazardKind OfSpawn(const eng::GameObject& spawned);
};
