#pragma once
// Everything the engine and its tools know about one kind of registered field (a float, a colour,
// a component reference...), in one row per kind: how content writes it, how it is stored, how the
// headless driver shows it and reads it from a script, where a reference leads, and what a copy of
// an object tree does to it. A new kind of field is a FieldType, its FieldTraits line and one row
// (ValueKinds, ReferenceKinds or AssetKinds); nothing else switches over FieldType.
//
// A list field is a list of its element's kind: every entry here works on one element.
#include <map>
#include <string>

#include "engine/reflect/TypeInfo.h"

namespace eng {

class Component;
class FieldReading;
class GameObject;
class World;
struct PlanValue;
struct ShownValue;

// What a copy of an object tree made of each object and component it copied.
struct CopyMap {
    const std::map<GameObject*, GameObject*>& objects;
    const std::map<Component*, Component*>& components;
};

struct FieldKind {
    FieldType type;
    const char* name;   // as messages name the kind: "float", "colour", "component"

    // ---- content
    // Whether content may write null: an empty reference, asset or handler.
    bool nullable = false;
    // Reads the one JSON value into `out`, failing through `r` with the file's content line.
    void (*read)(const FieldReading& r, PlanValue& out) = nullptr;
    // Written as a path in the file and resolved once all of the file's objects are read (into
    // `PlanValue::target`; a value that names a component type must find one there).
    bool byPath = false;
    // The numbers that a field's range (FieldInfo::range) applies to: an int's or a float's
    // value, a vector's x, y and z. Returns how many (at most 3); null for kinds without numbers.
    int (*numbers)(const PlanValue& v, double* out) = nullptr;
    // Sets the field from the checked value (references resolved, objects built).
    void (*store)(void* field, const PlanValue& v) = nullptr;

    // ---- tools
    ShownValue (*show)(const void* field) = nullptr;
    // From a script's text (already unescaped); false, with `why` and the field unchanged, when
    // the text does not fit. `info` is the field being set (null for a value that is not a field,
    // such as a component's enabled flag). Null for kinds that scripts cannot set.
    bool (*parse)(const std::string& text, void* field, const FieldInfo* info, World& world, std::string& why) = nullptr;
    // Where a reference leads, for the steps after it (null when it points nowhere).
    GameObject* (*objectOf)(const void* field) = nullptr;     // object and template references
    Component* (*componentOf)(const void* field) = nullptr;   // component references
    // A value of float parts, stepped into by name: "xyz" for a vector, "rgba" for a colour.
    const char* parts = nullptr;
    float* (*part)(void* field, int index) = nullptr;

    // ---- copies
    // Points a reference to something inside a copied tree at its copy; references to anything
    // outside stay. Null for kinds that copy as they are (values, assets, and templates, which
    // keep naming the shared prototype).
    void (*remap)(void* field, const CopyMap& copies) = nullptr;
};

const FieldKind& fieldKind(FieldType type);

}  // namespace eng
