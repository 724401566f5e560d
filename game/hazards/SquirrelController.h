#pragma once
// A squirrel running back and forth across the shaft between the walls, faster (2.5 times) when
// the climb is in its fast phase and the climber is close. Template layout: child 0 the running
// squirrel, itself the trigger tagged "Squirrel"; child 1 the hit effect, hidden.
#include "engine/math/Vec3.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class SquirrelController : public eng::Component {
public:
    float SwitchSpeed = 15;   // units per second across the shaft

    // Struck: the squirrel gives way to the hit effect, and the hit is heard.
    void DestroySquirrelHere();

    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    static void reflect(eng::TypeBuilder<SquirrelController>& t);

private:
    eng::ObjectRef SquirrelObj;
    eng::ObjectRef Player;
    eng::Vec3 TargetPos;
    bool IsLeftSide = true;
};
