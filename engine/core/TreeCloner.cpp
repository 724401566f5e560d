/*
 * Copies a tree in two passes. copyTree builds the objects and components and notes what each
 * source became; at that point the copied fields still refer to the source tree. remapReferences
 * then uses the notes to repoint them, which has to wait for the whole tree, since a field may
 * refer to an object that is copied later.
 */
#include "engine/core/TreeCloner.h"

#include "engine/content/fields/FieldKind.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

GameObject* TreeCloner::clone(GameObject& source, GameObject* parent) {
    world_.beginBatch();
    Copies copies;
    GameObject* copy = copyTree(source, parent, copies);
    remapReferences(copies);
    world_.endBatch();
    return copy;
}

GameObject* TreeCloner::copyTree(GameObject& source, GameObject* parent, Copies& copies) {
    // Inside the batch the setters below only set: no enable or disable callback runs yet.
    GameObject* copy = world_.createObject(source.name(), parent);
    copy->setTag(source.tag());
    copy->setContentFile(source.contentFile());
    copy->setActive(source.activeSelf());
    copy->transform().setLocalPosition(source.transform().localPosition());
    copy->transform().setLocalRotation(source.transform().localRotation());
    copy->transform().setLocalScale(source.transform().localScale());
    copies.objects[&source] = copy;
    for (const auto& c : source.components()) {
        if (c->removed()) continue;
        const ComponentType& type = c->type();
        Component* nc = copy->addComponent(type);
        nc->setEnabled(c->enabled());
        // Goes up the chain of base types, so that inherited fields are copied as well.
        for (const ComponentType* t = &type; t; t = t->base)
            for (const FieldInfo& f : t->fields)
                if (f.isPublic && !f.isStatic) f.copy(f.address(nc), f.address(c.get()));
        copies.components[c.get()] = nc;
    }
    // Children come after their parent because they are created under its copy; a removed child is
    // left out with everything below it.
    for (GameObject* child : source.children())
        if (!child->removed()) copyTree(*child, copy, copies);
    return copy;
}

void TreeCloner::remapReferences(const Copies& copies) {
    const CopyMap map{copies.objects, copies.components};
    for (const auto& entry : copies.components) {
        Component* copy = entry.second;
        for (const ComponentType* t = &copy->type(); t; t = t->base)
            for (const FieldInfo& f : t->fields) {
                // A kind without a remap function holds nothing to repoint. Static and non-public
                // fields are skipped because copyTree did not copy them.
                auto remap = fieldKind(f.type).remap;
                if (f.isStatic || !f.isPublic || !remap) continue;
                void* addr = f.address(copy);
                if (f.isList) {
                    size_t n = f.listSize(addr);
                    for (size_t i = 0; i < n; ++i) remap(f.listElement(addr, i), map);
                } else {
                    remap(addr, map);
                }
            }
    }
}

}  // namespace eng
