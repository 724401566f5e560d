#pragma once
// Makes another object follow this one and share its visibility.
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class MyFollower : public eng::Component {
public:
    eng::ObjectRef TargetObj;

    void onContentLoaded() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    static void reflect(eng::TypeBuilder<MyFollower>& t) { t.field("TargetObj", &MyFollower::TargetObj); }
};
