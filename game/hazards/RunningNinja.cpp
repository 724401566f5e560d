#include "game/hazards/RunningNinja.h"

#include "engine/core/World.h"
#include "game/hazards/HazardRules.h"

void RunningNinja::reflect(eng::TypeBuilder<RunningNinja>& t) { t.privateField("Player", &RunningNinja::Player); }

void RunningNinja::onEnable() { HazardRules::SideFlip(*this); }

void RunningNinja::start() { Player = world().findWithTag("Player"); }

void RunningNinja::update() {
    ShowKnockOff();
    HazardRules::RemoveIfLeftBehind(gameObject(), Player);
}

// A shield knocks the runner (child 0) out of the shaft; until the end of that frame it is still
// there, marked, so the poof (child 1) can take its place.
void RunningNinja::ShowKnockOff() {
    if (gameObject().removed()) return;
    eng::GameObject* runner = gameObject().child(0);
    eng::GameObject* poof = gameObject().child(1);
    if (!runner || !poof || !runner->removed() || poof->activeSelf()) return;
    poof->transform().setPosition(runner->transform().position());
    poof->setActive(true);
}
