#pragma once
// What a scene or template file describes, read and checked in full before anything is created:
// objects, their components and the values to set. References are first kept as paths, then
// resolved against the whole file's objects, so the world only ever sees a file that loads.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

class Component;
class GameObject;
struct PlanObject;

// One value for one field (or one element of a list field).
struct PlanValue {
    bool null = false;   // an empty reference or asset
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Vec3 v;
    Color c;
    const void* asset = nullptr;    // sprite, font, clip or animation
    GameObject* prototype = nullptr;   // template
    // Object, component and handler references: the path as written, then what it names.
    std::string path;
    const ComponentType* componentType = nullptr;
    PlanObject* target = nullptr;
    std::string method;   // handler
    MethodArg arg;
    std::string where;    // "Type.Field" or "Type.Field[2]", for messages
};

struct PlanField {
    const FieldInfo* info = nullptr;
    std::vector<PlanValue> values;   // exactly one unless the field is a list
};

struct PlanComponent {
    const ComponentType* type = nullptr;
    bool overrides = false;   // sets fields on a template copy's component instead of adding one
    std::optional<bool> enabled;
    std::vector<PlanField> fields;
    Component* built = nullptr;
};

struct PlanObject {
    std::string name;
    std::string path;   // as messages show it: "/Player/Body" in a scene, "/" and "/Body" in a template
    PlanObject* parent = nullptr;
    std::vector<std::unique_ptr<PlanObject>> children;   // a copy's own children first, then added ones

    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;   // Euler degrees
    std::optional<Vec3> scale;
    bool survives = false;
    std::vector<PlanComponent> components;

    // A template copy: `prototype` is the template's root (for the copy's root) or the counterpart
    // in the prototype tree (for the objects that come with the copy, which are `copied`).
    GameObject* prototype = nullptr;
    bool copied = false;

    GameObject* built = nullptr;
};

}  // namespace eng
