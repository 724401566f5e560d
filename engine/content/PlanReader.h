#pragma once
// Reads a scene or template file into a plan and checks all of it: keys, component types, fields
// and their values, assets and templates (loaded on the way), and then, once every object of the
// file is known, the object and component references and handlers. The first problem throws
// ContentFailure with its one line.
//
// Paths: in a scene "/A/B" is the root object A's child B; in a template "/" is the template's
// root and "/Body/Air" lies below it. The objects a template copy brings can be reached too.
#include <memory>
#include <string>

#include "engine/content/ContentPlan.h"
#include "engine/content/JsonFile.h"

namespace eng {

class ContentLibrary;
class World;

class PlanReader {
public:
    PlanReader(ContentLibrary& library, World& world, std::string display);

    // {"objects": [...]}: a nameless base whose children are the scene's roots.
    std::unique_ptr<PlanObject> readScene(const JsonFile::Json& doc);
    // {"root": {...}}: the template's root.
    std::unique_ptr<PlanObject> readTemplate(const JsonFile::Json& doc);

private:
    [[noreturn]] void fail(const std::string& path, const std::string& field, const std::string& why) const;
    void readObject(const JsonFile::Json& entry, PlanObject& node);
    void copyPrototype(PlanObject& node, GameObject* prototype);
    void readComponent(const JsonFile::Json& entry, PlanObject& node, size_t index);
    PlanValue readValue(const FieldInfo& field, const JsonFile::Json& v, const std::string& path, const std::string& where);
    void readHandler(const JsonFile::Json& v, PlanValue& out, const std::string& path, const std::string& where);
    const ComponentType* referencedType(const FieldInfo& field, const std::string& typeName, const std::string& path,
                                        const std::string& where);
    Vec3 readVector(const JsonFile::Json& v, const std::string& path, const std::string& where, size_t minSize, float z);
    void resolve(PlanObject& node);
    PlanObject* lookup(const std::string& ref, const std::string& path, const std::string& where);
    static bool hasComponent(const PlanObject& node, const ComponentType& type);
    static std::string childPath(const std::string& parent, const std::string& name);

    ContentLibrary& library_;
    World& world_;
    std::string display_;
    bool template_ = false;
    PlanObject* base_ = nullptr;
};

}  // namespace eng
