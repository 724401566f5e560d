/*
 * Picks a side for the roof when it is enabled and destroys the piece for the other side. From
 * then on each frame checks whether the climber has left the roof behind. A strike goes through
 * Remaining to find the piece that was kept, so the random choice is not stored anywhere.
 */
#include "game/hazards/RoofController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GamePlaySoundManager.h"
#include "game/hazards/HazardRules.h"

void RoofController::reflect(eng::TypeBuilder<RoofController>& t) {
    t.privateField("Player", &RoofController::Player).method("DestroyRoofHere", &RoofController::DestroyRoofHere);
}

void RoofController::onEnable() {
    // Turned, the roof keeps its second piece; unturned, its first.
    int side = world().random().range(1, 3);
    transform().setLocalEulerAngles(side == 1 ? eng::Vec3{0, 180, 0} : eng::Vec3{0, 0, 0});
    if (eng::GameObject* pieces = gameObject().child(0))
        if (eng::GameObject* gone = pieces->child(side == 1 ? 0 : 1)) world().destroy(gone);
}

void RoofController::start() { Player = world().findWithTag("Player"); }

void RoofController::update() { HazardRules::RemoveIfLeftBehind(gameObject(), Player); }

eng::GameObject* RoofController::Remaining() const {
    eng::GameObject* pieces = gameObject().child(0);
    if (!pieces) return nullptr;
    // Until the end of the frame the removed piece is still in the list.
    for (eng::GameObject* piece : pieces->children())
        if (!piece->removed()) return piece;
    return nullptr;
}

void RoofController::DestroyRoofHere() {
    eng::GameObject* piece = Remaining();
    if (!piece) return;
    // The hit effect is a child of the piece, so the piece itself stays active and only its sprite
    // and trigger go off.
    if (auto* sprite = piece->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(false);
    if (auto* trigger = piece->getComponent<eng::Collider>()) trigger->setEnabled(false);
    if (eng::GameObject* hit = piece->child(0)) hit->setActive(true);
    if (auto* sound = GamePlaySoundManager::Instance.get()) sound->OnRoofHit();
}
