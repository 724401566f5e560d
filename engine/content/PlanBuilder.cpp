/*
 * Builds objects from a plan in two passes over the same tree. create() makes or copies the
 * objects and sets their names, placement and components; applyFields() then stores the component
 * fields. The passes share the `built` pointers of nodes and components, which the first fills in
 * and the second stores through.
 */
#include "engine/content/PlanBuilder.h"

#include "engine/content/fields/FieldKind.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"

namespace eng {

PlanBuilder::PlanBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}

void PlanBuilder::buildScene(PlanObject& base) {
    // The base stands for no object: its children get a null parent, which makes them roots.
    for (auto& root : base.children) create(*root, nullptr, false);
    applyFields(base);
}

GameObject* PlanBuilder::buildTemplate(PlanObject& root) {
    create(root, nullptr, true);
    applyFields(root);
    return root.built;
}

void PlanBuilder::create(PlanObject& node, GameObject* parent, bool prototypeRoot) {
    GameObject* obj = nullptr;
    if (node.copied) {
        obj = node.built;   // came with its template copy
    } else if (node.prototype) {
        obj = world_.instantiate(node.prototype, parent);
        if (prototypeRoot) world_.markPrototype(obj);
        // Must come before the loop over the children below: for a copied child, create() takes
        // the object that this call puts in `built`.
        mapCopies(node, obj);
        obj->setName(node.name);
    } else {
        obj = prototypeRoot ? world_.createPrototype(node.name) : world_.createObject(node.name, parent);
        obj->setContentFile(file_);
    }
    node.built = obj;
    if (node.tag) obj->setTag(*node.tag);
    if (node.active) obj->setActive(*node.active);
    Transform& tr = obj->transform();
    if (node.position) tr.setLocalPosition(*node.position);
    if (node.rotation) tr.setLocalEulerAngles(*node.rotation);
    if (node.scale) tr.setLocalScale(*node.scale);
    if (node.survives) obj->setSurvivesSceneLoad(true);
    for (PlanComponent& pc : node.components) {
        pc.built = pc.overrides ? obj->getComponent(*pc.type) : obj->addComponent(*pc.type);
        if (pc.enabled) pc.built->setEnabled(*pc.enabled);
    }
    for (auto& ch : node.children) create(*ch, obj, false);
}

// Pairs by position: the n-th copied node gets the n-th child of the copy. This relies on
// PlanReader::copyPrototype() listing the children in the prototype's order. Nodes that the
// content adds are skipped without advancing `i`.
void PlanBuilder::mapCopies(PlanObject& node, GameObject* obj) {
    node.built = obj;
    size_t i = 0;
    for (auto& ch : node.children)
        if (ch->copied) mapCopies(*ch, obj->child(static_cast<int>(i++)));
}

void PlanBuilder::applyFields(PlanObject& node) {
    for (PlanComponent& pc : node.components)
        for (const PlanField& pf : pc.fields) {
            const FieldInfo& f = *pf.info;
            const FieldKind& kind = fieldKind(f.type);
            void* addr = f.address(pc.built);
            if (f.isList) {
                f.listResize(addr, 0);   // the content's list replaces whatever was there
                f.listResize(addr, pf.values.size());
                for (size_t i = 0; i < pf.values.size(); ++i) kind.store(f.listElement(addr, i), pf.values[i]);
            } else {
                // The reader gives a field that is no list exactly one value.
                kind.store(addr, pf.values.front());
            }
        }
    for (auto& ch : node.children) applyFields(*ch);
}

}  // namespace eng
