#include "engine/core/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void registerEngineTypes() {
    auto& r = TypeRegistry::instance();
    r.registerType<Body>("Body");
    r.registerType<Collider>("Collider");
    r.registerType<BoxCollider>("BoxCollider");
    r.registerType<CircleCollider>("CircleCollider");
    r.registerType<Animator>("Animator");
}

}  // namespace eng
