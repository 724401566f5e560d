#pragma once
// Lifts a freshly placed hazard off another one: one second after its object is enabled, every
// other collision volume that contains the object's position raises the object's grandparent by
// 3 units (two such volumes raise it 6). The hazard templates put it on a trigger two levels below
// the hazard's own object, so the grandparent is the hazard that moves.
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

class Detect_ColliderOverlap : public eng::Component {
public:
    static constexpr float kLift = 3.0f;
    static constexpr float kCheckDelay = 1.0f;

    void onContentLoaded() override;
    void onEnable() override;
    static void reflect(eng::TypeBuilder<Detect_ColliderOverlap>& t);

private:
    void CheckCollider();

    eng::Ref<eng::Collider> myCollider;
};
