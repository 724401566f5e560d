// Where game/state/ gets its answers: the objects and calls it names, reached through the
// singletons of the rooms above it. Defined here, at game/'s root, because only the root may see
// every room; game/state/ itself includes nothing of game/.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostController.h"
#include "game/core/GameManager.h"
#include "game/screens/UIManager.h"
#include "game/state/RunScreens.h"
#include "game/state/RunState.h"

eng::GameObject* RunState::PausePanel() {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->PausePanel.get() : nullptr;
}

eng::GameObject* RunState::CountDownLabel() {
    GameManager* gm = GameManager::Instance.get();
    eng::Text* label = gm ? gm->CountDownText.get() : nullptr;
    return label ? &label->gameObject() : nullptr;
}

bool RunState::BoostFlag() {
    BoostController* boosts = BoostController::Instance.get();
    return boosts && boosts->IsBoosted;
}

void RunScreens::AskForRevive() {
    if (UIManager* ui = UIManager::Instance.get()) ui->AskForRevive();
}

eng::Button* RunScreens::ShieldButton() {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->ShieldObj.get() : nullptr;
}
