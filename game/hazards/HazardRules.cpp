/*
 * Shared helpers that hazards call with their own object and a handle to the player. Without a
 * player no height is given and nothing is removed.
 */
#include "game/hazards/HazardRules.h"

#include "engine/core/World.h"

void HazardRules::SideFlip(eng::Component& c) {
    // The upper bound is left out, so this gives 1 or 2.
    int side = c.world().random().range(1, 3);
    c.transform().setLocalEulerAngles(side == 1 ? eng::Vec3{0, 180, 0} : eng::Vec3{0, 0, 0});
}

bool HazardRules::PlayerHeight(const eng::ObjectRef& player, float& y) {
    eng::GameObject* p = player.get();
    if (!p) return false;
    y = p->transform().position().y;
    return true;
}

bool HazardRules::RemoveIfLeftBehind(eng::GameObject& hazard, const eng::ObjectRef& player) {
    float py = 0;
    return PlayerHeight(player, py) && RemoveIfLeftBehind(hazard, py);
}

bool HazardRules::RemoveIfLeftBehind(eng::GameObject& hazard, float playerY) {
    // A hazard at height 10 goes once the player is above 16.1.
    if (playerY - hazard.transform().position().y > kLeftBehind) {
        hazard.world().destroy(&hazard);
        return true;
    }
    return false;
}

bool HazardRules::Alive(const eng::GameObject* obj) { return obj && !obj->removed(); }
