/*
 * Keeps, by scene name, the one component type a scene must hold, and checks a plan against it.
 * check() looks up the entry, finds the type in the registry and searches the plan tree until one
 * match is found.
 */
#include "engine/content/SceneNeeds.h"

#include <algorithm>
#include <map>

#include "engine/content/ContentPlan.h"
#include "engine/log/Assert.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

// Created on first use, so require() works however early in start-up it is called.
std::map<std::string, SceneNeeds::Need, std::less<>>& needs() {
    static std::map<std::string, SceneNeeds::Need, std::less<>> byScene;
    return byScene;
}

bool holds(const PlanObject& node, const ComponentType& type) {
    // Looks at this one object; what lies deeper in a template copy has nodes of its own and is
    // reached through `children`.
    if (node.prototype && node.prototype->getComponent(type)) return true;
    if (std::any_of(node.components.begin(), node.components.end(),
                    [&](const PlanComponent& pc) { return pc.type->isA(type); }))
        return true;
    // The plan nests at most PlanReader::kMaxDepth levels.
    return std::any_of(node.children.begin(), node.children.end(),
                       [&](const std::unique_ptr<PlanObject>& ch) { return holds(*ch, type); });
}

}  // namespace

void SceneNeeds::require(const std::string& scene, const std::string& typeName, const std::string& role) {
    // A second call for the same scene replaces the first.
    needs()[scene] = {typeName, role};
}

const SceneNeeds::Need* SceneNeeds::of(const std::string& scene) {
    auto it = needs().find(scene);
    return it == needs().end() ? nullptr : &it->second;
}

std::string SceneNeeds::check(const std::string& scene, const PlanObject& plan) {
    const Need* need = of(scene);
    // A scene without an entry passes.
    if (!need) return "";
    const ComponentType* type = TypeRegistry::instance().find(need->typeName);
    if (!ENG_ASSERT(type, "a scene needs a component type that is not registered")) return "";
    if (holds(plan, *type)) return "";
    return need->role + " needs a " + need->typeName + " and holds none";
}

}  // namespace eng
