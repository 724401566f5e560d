#include "game/screens/UIManager.h"

void UIManager::AskForRevive() { invoke("EnableRevive", 1.0f); }
