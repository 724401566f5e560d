#pragma once
// The in-run screens: pause panel (also the pause flag), save-me offer, fail screen, shield button.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class UIManager : public eng::Component {
public:
    static inline eng::Ref<UIManager> Instance;
    eng::ObjectRef PausePanel;

    void AskForRevive();
    void awake() override { Instance = this; }
    static void reflect(eng::TypeBuilder<UIManager>& t) {
        t.staticField("Instance", &UIManager::Instance).field("PausePanel", &UIManager::PausePanel);
    }
};
