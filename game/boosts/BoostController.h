#pragma once
// Kill counters and boosts: three kills of a kind in a row start a 3.7 s boost.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class BoostController : public eng::Component {
public:
    static inline eng::Ref<BoostController> Instance;
    bool IsBoosted = false;

    void awake() override { Instance = this; }
    static void reflect(eng::TypeBuilder<BoostController>& t) {
        t.staticField("Instance", &BoostController::Instance).field("IsBoosted", &BoostController::IsBoosted);
    }
};
