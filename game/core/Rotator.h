#pragma once
// Spins its object at a constant rate about its own axes (spike pieces use it).
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldRange.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"

class Rotator : public eng::Component {
public:
    eng::Vec3 Direction;
    float Speed = 5;

    void fixedUpdate() override;
    static void reflect(eng::TypeBuilder<Rotator>& t) {
        // Degrees a second in all: a hundred thousand is hundreds of turns a second.
        t.field("Direction", &Rotator::Direction, eng::FieldRange{-1000, 1000});
        t.field("Speed", &Rotator::Speed, eng::FieldRange{-100000, 100000});
    }
};
