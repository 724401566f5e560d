/*
 * Turns the object at each physics step by Direction * Speed * deltaTime, so Direction's length
 * scales the rate too.
 */
#include "game/core/Rotator.h"

#include "engine/core/World.h"

void Rotator::fixedUpdate() {
    float dt = world().time().deltaTime();
    transform().rotate(Direction * (Speed * dt));
}
