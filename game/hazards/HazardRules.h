#pragma once
// The rules every hazard of the shaft shares: the random side it faces and the left-behind
// removal. What holds the shaft still (the pause, the count-down) is asked of RunState.
#include "engine/scene/Refs.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

class HazardRules {
public:
    // Hazards are left behind once the climber is more than this far above them.
    static constexpr float kLeftBehind = 6.1f;

    // Faces `c`'s object one way or the other at random: a half turn about the vertical axis
    // mirrors it onto the other wall.
    static void SideFlip(eng::Component& c);
    // Removes `hazard` when the player is more than 6.1 above it; true when it did.
    static bool RemoveIfLeftBehind(eng::GameObject& hazard, const eng::ObjectRef& player);
    // The same, for a hazard that has read the player's height this frame already (the look-up by
    // handle is paid once).
    static bool RemoveIfLeftBehind(eng::GameObject& hazard, float playerY);
    // The player's world height, or nothing when there is no player.
    static bool PlayerHeight(const eng::ObjectRef& player, float& y);
    // An object that exists and has not been marked for removal.
    static bool Alive(const eng::GameObject* obj);
};
