#pragma once
// Relays the count-down label's animation events to the run.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"

class CountDownAnim : public eng::Component {
public:
    void SwitchText();
    static void reflect(eng::TypeBuilder<CountDownAnim>& t) { t.method("SwitchText", &CountDownAnim::SwitchText); }
};
