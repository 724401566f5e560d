#include "engine/content/PlanBuilder.h"

#include "engine/core/World.h"
#include "engine/reflect/Handler.h"
#include "engine/scene/GameObject.h"

namespace eng {

PlanBuilder::PlanBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}

void PlanBuilder::buildScene(PlanObject& base) {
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
            void* addr = f.address(pc.built);
            if (f.isList) {
                f.listResize(addr, 0);   // the content's list replaces whatever was there
                f.listResize(addr, pf.values.size());
                for (size_t i = 0; i < pf.values.size(); ++i) store(f.type, f.listElement(addr, i), pf.values[i]);
            } else {
                store(f.type, addr, pf.values.front());
            }
        }
    for (auto& ch : node.children) applyFields(*ch);
}

void PlanBuilder::store(FieldType type, void* addr, const PlanValue& v) {
    switch (type) {
        case FieldType::Bool: *static_cast<bool*>(addr) = v.b; break;
        case FieldType::Int: *static_cast<int*>(addr) = v.i; break;
        case FieldType::Float: *static_cast<float*>(addr) = v.f; break;
        case FieldType::String: *static_cast<std::string*>(addr) = v.s; break;
        case FieldType::Vec3: *static_cast<Vec3*>(addr) = v.v; break;
        case FieldType::Color: *static_cast<Color*>(addr) = v.c; break;
        case FieldType::Object:
            *static_cast<ObjectRef*>(addr) = v.null ? ObjectRef() : ObjectRef(v.target->built);
            break;
        case FieldType::Template:
            *static_cast<TemplateRef*>(addr) = v.null ? TemplateRef() : TemplateRef(v.prototype);
            break;
        case FieldType::Component:
            *static_cast<ComponentRef*>(addr) =
                v.null ? ComponentRef() : ComponentRef(v.target->built->getComponent(*v.componentType));
            break;
        case FieldType::Sprite: *static_cast<const SpriteAsset**>(addr) = static_cast<const SpriteAsset*>(v.asset); break;
        case FieldType::Font: *static_cast<const FontAsset**>(addr) = static_cast<const FontAsset*>(v.asset); break;
        case FieldType::Clip:
            *static_cast<const AudioClipAsset**>(addr) = static_cast<const AudioClipAsset*>(v.asset);
            break;
        case FieldType::Anim:
            *static_cast<const AnimationClipAsset**>(addr) = static_cast<const AnimationClipAsset*>(v.asset);
            break;
        case FieldType::Handler: {
            Handler h;
            if (!v.null) {
                h.target = ObjectRef(v.target->built);
                h.component = v.componentType->name;
                h.method = v.method;
                h.arg = v.arg;
            }
            *static_cast<Handler*>(addr) = h;
            break;
        }
    }
}

}  // namespace eng
