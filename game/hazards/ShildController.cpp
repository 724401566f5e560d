/*
 * Keeps a single shield pickup alive through the shared Instance, which start claims and onDestroy
 * releases, while update removes the pickup once it is of no more use.
 */
#include "game/hazards/ShildController.h"

#include "engine/core/World.h"
#include "game/hazards/HazardRules.h"
#include "game/player/PlayerCollider.h"

void ShildController::reflect(eng::TypeBuilder<ShildController>& t) {
    t.privateField("Player", &ShildController::Player).staticField("Instance", &ShildController::Instance);
}

void ShildController::onEnable() { HazardRules::SideFlip(*this); }

void ShildController::start() {
    // One pickup at a time, and the one already in the shaft wins.
    if (!Instance)
        Instance = this;
    else
        world().destroy(&gameObject());
    Player = world().findWithTag("Player");
}

void ShildController::update() {
    if (HazardRules::RemoveIfLeftBehind(gameObject(), Player)) return;
    PlayerCollider* collider = PlayerCollider::Instance.get();
    if (collider && collider->IsShilded) world().destroy(&gameObject());
}

void ShildController::onDestroy() {
    // A surplus pickup is destroyed too, and must not clear the reference to the older one.
    if (Instance.get() == this) Instance = nullptr;
}
