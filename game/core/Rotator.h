#pragma once
// Spins its object at a constant rate about its own axes (spike pieces use it).
#include "engine/math/Vec3.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"

class Rotator : public eng::Component {
public:
    eng::Vec3 Direction;
    float Speed = 5;

    void fixedUpdate() override;
    static void reflect(eng::TypeBuilder<Rotator>& t) {
        t.field("Direction", &Rotator::Direction).field("Speed", &Rotator::Speed);
    }
};
