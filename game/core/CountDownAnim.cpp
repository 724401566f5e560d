/*
 * Passes the animation's event on to GameManager::CountWait, or drops it when there is no
 * GameManager.
 */
#include "game/core/CountDownAnim.h"

#include "game/core/GameManager.h"

void CountDownAnim::SwitchText() {
    if (auto* gm = GameManager::Instance.get()) gm->CountWait();
}
