/*
 * Turns the look-ups' pointers into plain yes or no answers, testing each for null first, so a
 * missing object or a label without a parent gives false.
 */
#include "game/state/RunState.h"

#include "engine/scene/GameObject.h"

bool RunState::Paused() {
    eng::GameObject* panel = PausePanel();
    return panel && panel->activeSelf();
}

bool RunState::CountDownShowing() {
    eng::GameObject* label = CountDownLabel();
    return label && label->activeInHierarchy();
}

bool RunState::CountDownPanelShown() {
    eng::GameObject* label = CountDownLabel();
    eng::GameObject* panel = label ? label->parent() : nullptr;
    return panel && panel->activeInHierarchy();
}

bool RunState::Boosted() { return BoostFlag(); }
