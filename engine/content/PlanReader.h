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
#include "engine/reflect/FieldRange.h"

namespace eng {

class ContentLibrary;
class FieldReading;
class World;

class PlanReader {
public:
    // How deep objects may nest, counting a scene's root objects (or a template's root) as level 1
    // and the objects that template copies bring: the readers and builders walk trees by recursion.
    static constexpr int kMaxDepth = 256;
    // Where content may put an object: its position in world or canvas units, each Euler angle
    // within a turn either way (more turns name the same rotation), each part of its scale at
    // least a thousandth and at most a thousandfold, either way (a zero scale leaves nothing to
    // see or touch, and cannot be undone through the parents).
    static constexpr FieldRange kPositions = FieldRange::coordinate();
    static constexpr FieldRange kRotations{-360, 360};
    static constexpr double kMinScale = 0.001;
    static constexpr double kMaxScale = 1000;

    PlanReader(ContentLibrary& library, World& world, std::string display);

    // {"objects": [...]}: a nameless base whose children are the scene's roots.
    std::unique_ptr<PlanObject> readScene(const JsonFile::Json& doc);
    // {"root": {...}}: the template's root.
    std::unique_ptr<PlanObject> readTemplate(const JsonFile::Json& doc);

private:
    [[noreturn]] void fail(const std::string& path, const std::string& field, const std::string& why) const;
    FieldReading reading(const JsonFile::Json& v, const std::string& path, const std::string& where,
                         const FieldInfo* field = nullptr);
    void readObject(const JsonFile::Json& entry, PlanObject& node, int level);
    void readIdentity(const JsonFile::Json& entry, PlanObject& node, int level);
    void readOwnKeys(const JsonFile::Json& entry, PlanObject& node);
    void readChildren(const JsonFile::Json& kids, PlanObject& node, int level);
    // An object's position, rotation or scale: a vector with every part in `range`.
    Vec3 placed(const JsonFile::Json& v, const std::string& path, const std::string& key, size_t minSize, float z,
                const FieldRange& range);
    void copyPrototype(PlanObject& node, GameObject* prototype);
    void readComponent(const JsonFile::Json& entry, PlanObject& node, size_t index);
    PlanValue readValue(const FieldInfo& field, const JsonFile::Json& v, const std::string& path, const std::string& where);
    void resolve(PlanObject& node);
    PlanObject* lookup(const std::string& ref, const std::string& path, const std::string& where);
    static bool hasComponent(const PlanObject& node, const ComponentType& type);
    static std::string childPath(const std::string& parent, const std::string& name);
    static int height(const GameObject& prototype);

    ContentLibrary& library_;
    World& world_;
    std::string display_;
    bool template_ = false;
    PlanObject* base_ = nullptr;
};

}  // namespace eng
