#pragma once
// What happens when the ninja's body touches something: hazards, pickups, the shield.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class PlayerCollider : public eng::Component {
public:
    static inline eng::Ref<PlayerCollider> Instance;
    bool IsShilded = false;

    void awake() override { Instance = this; }
    static void reflect(eng::TypeBuilder<PlayerCollider>& t) {
        t.staticField("Instance", &PlayerCollider::Instance).field("IsShilded", &PlayerCollider::IsShilded);
    }
};
