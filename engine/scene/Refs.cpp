#include "engine/scene/Refs.h"

#include "engine/core/World.h"

namespace eng {

ObjectRef::ObjectRef(GameObject* obj) {
    if (obj) handle_ = obj->handle();
}

GameObject* ObjectRef::get() const {
    if (handle_.empty()) return nullptr;
    World* w = World::current();
    return w ? w->resolve(handle_) : nullptr;
}

ComponentRef::ComponentRef(Component* c) {
    if (c) handle_ = c->handle();
}

Component* ComponentRef::getComponent() const {
    if (handle_.empty()) return nullptr;
    World* w = World::current();
    return w ? w->resolveComponent(handle_) : nullptr;
}

}  // namespace eng
