/*
 * Resolves handles through whichever world is current at the time of the call, so an empty handle
 * or no current world gives nullptr. It also gathers the templates a component refers to by
 * walking its reflected fields.
 */
#include "engine/scene/Refs.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"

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

void TemplateRef::collect(Component& c, std::vector<GameObject*>& roots) {
    // Climbs the base types too, so inherited template fields are found.
    for (const ComponentType* t = &c.type(); t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.type != FieldType::Template || f.isStatic) continue;
            void* v = f.address(&c);
            // A single field is handled as a list of one.
            size_t n = f.isList ? f.listSize(v) : 1;
            for (size_t i = 0; i < n; ++i) {
                GameObject* root = static_cast<TemplateRef*>(f.isList ? f.listElement(v, i) : v)->get();
                // Also skips roots the caller had already put in the list.
                if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
            }
        }
    }
}

}  // namespace eng
