/*
 * Turns the JSON of a scene or template into a tree of PlanObjects, checking it on the way.
 * Reading goes down the tree by recursion: readObject() settles an object's name, path and
 * template copy, then its own keys, its components and its children. References are kept as text
 * until the tree is complete; then resolve() walks it again from `base_` and points each at its
 * node. `base_` and `template_` are set at the start of a read and decide how paths, roots and "/"
 * are understood.
 */
#include "engine/content/PlanReader.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFailure.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/fields/FieldKind.h"
#include "engine/content/fields/FieldReading.h"
#include "engine/log/Assert.h"
#include "engine/math/NumberText.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

using Json = JsonFile::Json;

// The keys an object entry may have; readIdentity() refuses others. Its message spells out the
// same list, so a new key belongs in both places.
const char* const kObjectKeys[] = {"name",  "template", "tag",      "active",     "position",
                                   "rotation", "scale", "survives", "components", "children"};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

std::string tooDeep() { return "objects nest more than " + std::to_string(PlanReader::kMaxDepth) + " levels deep"; }

}  // namespace

PlanReader::PlanReader(ContentLibrary& library, World& world, std::string display)
    : library_(library), world_(world), display_(std::move(display)) {}

void PlanReader::fail(const std::string& path, const std::string& field, const std::string& why) const {
    throw ContentFailure(ContentError::format(display_, path, field, why));
}

FieldReading PlanReader::reading(const Json& v, const std::string& path, const std::string& where, const FieldInfo* field) {
    return FieldReading(library_, world_, display_, path, where, v, field);
}

// A template's root has the path "/", which must not double the slash: "/" and "Body" give
// "/Body", "/Body" and "Air" give "/Body/Air". A scene's base has an empty path, so its root A
// becomes "/A".
std::string PlanReader::childPath(const std::string& parent, const std::string& name) {
    return (parent == "/" ? "" : parent) + "/" + name;
}

std::unique_ptr<PlanObject> PlanReader::readScene(const Json& doc) {
    template_ = false;
    if (!doc.is_object()) fail("", "", "expected {\"objects\": [...]}, got " + JsonFile::describe(doc));
    for (const auto& item : doc.items())
        if (item.key() != "objects") fail("", "", "unknown key " + inQuotes(item.key()) + " (a scene holds only \"objects\")");
    if (!doc.contains("objects") || !doc["objects"].is_array()) fail("", "objects", "expected a list of objects");
    auto base = std::make_unique<PlanObject>();
    base_ = base.get();
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        auto node = std::make_unique<PlanObject>();
        node->parent = base.get();
        node->path = "objects[" + std::to_string(i) + "]";
        // Stays valid after the move and while the list grows: the list holds pointers, so the
        // node itself stays where it is.
        PlanObject& ref = *node;
        base->children.push_back(std::move(node));
        readObject(objects[i], ref, 1);
    }
    // Only now does every object have a node, so a reference may lead to an object further down
    // the file.
    resolve(*base);
    return base;
}

std::unique_ptr<PlanObject> PlanReader::readTemplate(const Json& doc) {
    template_ = true;
    if (!doc.is_object()) fail("", "", "expected {\"root\": {...}}, got " + JsonFile::describe(doc));
    for (const auto& item : doc.items())
        if (item.key() != "root") fail("", "", "unknown key " + inQuotes(item.key()) + " (a template holds only \"root\")");
    if (!doc.contains("root")) fail("", "", "missing \"root\"");
    auto root = std::make_unique<PlanObject>();
    // The root keeps this path whatever its name is, so references inside the template don't
    // depend on the name.
    root->path = "/";
    base_ = root.get();
    readObject(doc["root"], *root, 1);
    resolve(*root);
    return root;
}

void PlanReader::readObject(const Json& entry, PlanObject& node, int level) {
    if (!entry.is_object()) fail(node.path, "", "expected an object entry, got " + JsonFile::describe(entry));
    // Comes first because the later steps build on it: messages use the final path, components are
    // checked against `prototype`, and the copied children are in the list before the entry's own.
    readIdentity(entry, node, level);
    readOwnKeys(entry, node);
    if (entry.contains("components")) {
        const Json& comps = entry["components"];
        if (!comps.is_array()) fail(node.path, "components", "expected a list of components, got " + JsonFile::describe(comps));
        for (size_t i = 0; i < comps.size(); ++i) readComponent(comps[i], node, i);
    }
    if (entry.contains("children")) readChildren(entry["children"], node, level);
}

// The name (and for a copy, the template) first: every later message names the object's path.
void PlanReader::readIdentity(const Json& entry, PlanObject& node, int level) {
    // True only for a template's root: a scene's base has no entry and never comes here.
    const bool isRoot = &node == base_;
    if (entry.contains("name")) {
        const Json& n = entry["name"];
        if (!n.is_string() || n.get<std::string>().empty())
            fail(node.path, "name", "expected a non-empty text, got " + JsonFile::describe(n));
        node.name = n.get<std::string>();
        // A slash separates the names in a path, so lookup() could never reach an object with one
        // in its name.
        if (node.name.find('/') != std::string::npos) fail(node.path, "name", "a name cannot hold \"/\"");
    }
    if (entry.contains("template")) {
        const Json& t = entry["template"];
        if (!t.is_string()) fail(node.path, "template", "expected a template name, got " + JsonFile::describe(t));
        try {
            node.prototype = library_.requireTemplate(world_, t.get<std::string>());
        } catch (const ContentFailure& e) {
            fail(entry.contains("name") && !isRoot ? childPath(node.parent->path, node.name) : node.path, "template", e.what());
        }
        if (!entry.contains("name")) node.name = node.prototype->name();
    } else if (!entry.contains("name")) {
        fail(node.path, "", "missing \"name\"");
    }
    if (!isRoot) node.path = childPath(node.parent->path, node.name);
    for (const auto& item : entry.items()) {
        const std::string& k = item.key();
        if (std::none_of(std::begin(kObjectKeys), std::end(kObjectKeys), [&k](const char* n) { return k == n; }))
            fail(node.path, "", "unknown key " + inQuotes(k) +
                                    " (an object has name, template, tag, active, position, rotation, scale, survives, "
                                    "components, children)");
    }
    if (node.prototype) {
        // The copy's top object takes this node's own level, hence the - 1: at level 255 a
        // template of height 2 reaches down to 256 and fits, one of height 3 would reach 257 and
        // fails. The check comes before copyPrototype(), which recurses through that depth.
        if (level + height(*node.prototype) - 1 > kMaxDepth) fail(node.path, "template", tooDeep());
        copyPrototype(node, node.prototype);
    }
}

void PlanReader::readOwnKeys(const Json& entry, PlanObject& node) {
    if (entry.contains("tag")) {
        if (!entry["tag"].is_string()) fail(node.path, "tag", "expected text, got " + JsonFile::describe(entry["tag"]));
        node.tag = entry["tag"].get<std::string>();
    }
    if (entry.contains("active")) {
        if (!entry["active"].is_boolean()) fail(node.path, "active", "expected bool, got " + JsonFile::describe(entry["active"]));
        node.active = entry["active"].get<bool>();
    }
    if (entry.contains("position")) node.position = placed(entry["position"], node.path, "position", 2, 0, kPositions);
    if (entry.contains("rotation")) node.rotation = placed(entry["rotation"], node.path, "rotation", 3, 0, kRotations);
    if (entry.contains("scale")) {
        node.scale = placed(entry["scale"], node.path, "scale", 2, 1, FieldRange{-kMaxScale, kMaxScale});
        const Vec3& s = *node.scale;
        // The range above also lets through values around zero, so this gap needs its own test:
        // -0.0005 lies within the range but fails here. A part given as 0.001 passes, because the
        // nearest float lies slightly above the double kMinScale.
        for (float part : {s.x, s.y, s.z})
            if (std::fabs(part) < kMinScale)
                reading(entry["scale"], node.path, "scale")
                    .fail("a part of a scale cannot be nearer 0 than " + NumberText::shortest(static_cast<float>(kMinScale)) +
                          " (the object would have no size), got " + JsonFile::describe(entry["scale"]));
    }
    if (entry.contains("survives")) {
        if (!entry["survives"].is_boolean())
            fail(node.path, "survives", "expected bool, got " + JsonFile::describe(entry["survives"]));
        // The key itself is refused here, even with the value false. `parent` equal to `base_`
        // marks a scene's root object; in a template the same test would match the root's
        // children, so `template_` is checked too.
        if (template_ || node.parent != base_)
            fail(node.path, "survives", "only a root object of a scene can survive scene loads");
        node.survives = entry["survives"].get<bool>();
    }
}

void PlanReader::readChildren(const Json& kids, PlanObject& node, int level) {
    if (!kids.is_array()) fail(node.path, "children", "expected a list of objects, got " + JsonFile::describe(kids));
    // An empty list is accepted at the deepest level, since it adds no object.
    if (!kids.empty() && level >= kMaxDepth) fail(node.path, "children", tooDeep());
    for (size_t i = 0; i < kids.size(); ++i) {
        auto child = std::make_unique<PlanObject>();
        child->parent = &node;
        child->path = childPath(node.path, "children[" + std::to_string(i) + "]");
        PlanObject& ref = *child;
        // Goes behind the children a template copy brought, which readIdentity() has already
        // added; PlanBuilder::mapCopies() counts through those in order.
        node.children.push_back(std::move(child));
        readObject(kids[i], ref, level + 1);
    }
}

Vec3 PlanReader::placed(const Json& v, const std::string& path, const std::string& key, size_t minSize, float z,
                        const FieldRange& range) {
    FieldReading r = reading(v, path, key);
    Vec3 out = r.vector(minSize, z);
    // Widened to double, the type in which the range is checked.
    const double parts[] = {out.x, out.y, out.z};
    r.within(range, parts, 3);
    return out;
}

// Levels in the tree, itself included: an object without children gives 1. Removed children don't
// count, just as copyPrototype() leaves them out.
int PlanReader::height(const GameObject& prototype) {
    int below = 0;
    for (const GameObject* ch : prototype.children())
        if (!ch->removed()) below = std::max(below, height(*ch));
    return below + 1;
}

// Adds a node for each object below the prototype, so that lookup() can find what the copy brings.
// Each node points at its counterpart in the template, as the copy itself is not made until
// PlanBuilder runs. The nodes get no components here; hasComponent() asks the prototype instead.
void PlanReader::copyPrototype(PlanObject& node, GameObject* prototype) {
    for (GameObject* ch : prototype->children()) {
        if (ch->removed()) continue;
        auto m = std::make_unique<PlanObject>();
        m->name = ch->name();
        m->path = childPath(node.path, ch->name());
        m->parent = &node;
        m->prototype = ch;
        m->copied = true;
        copyPrototype(*m, ch);
        node.children.push_back(std::move(m));
    }
}

void PlanReader::readComponent(const Json& entry, PlanObject& node, size_t index) {
    std::string where = "components[" + std::to_string(index) + "]";
    if (!entry.is_object()) fail(node.path, where, "expected a component entry, got " + JsonFile::describe(entry));
    if (!entry.contains("type") || !entry["type"].is_string()) fail(node.path, where, "missing \"type\"");
    std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = TypeRegistry::instance().find(typeName);
    if (!type) fail(node.path, where, "unknown component type " + inQuotes(typeName));

    PlanComponent pc;
    pc.type = type;
    // On a template copy an entry changes a component the template already has, so it must be
    // found there. Elsewhere it adds a new one, which needs a type that can be created.
    if (node.prototype && !node.copied) {
        pc.overrides = true;
        if (!node.prototype->getComponent(*type))
            fail(node.path, typeName, "the template has no " + typeName +
                                          " to change (a copy's components can be changed, not added)");
    } else if (!type->create) {
        fail(node.path, typeName, typeName + " is abstract; name a concrete type");
    }
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        if (key == "type") continue;
        std::string label = typeName + "." + key;
        if (key == "enabled") {
            if (!value.is_boolean()) fail(node.path, label, "expected bool, got " + JsonFile::describe(value));
            pc.enabled = value.get<bool>();
            continue;
        }
        const FieldInfo* f = type->field(key);
        // Checked before the value is read, so a field that content may not set is reported as
        // such, whatever its value.
        if (!f) fail(node.path, label, "unknown field");
        if (f->isStatic) fail(node.path, label, "a static field cannot be set from content");
        if (!f->isPublic) fail(node.path, label, "a private field cannot be set from content");
        PlanField pf;
        pf.info = f;
        if (f->isList) {
            if (!value.is_array())
                fail(node.path, label, std::string("expected a list of ") + fieldKind(f->type).name + ", got " +
                                           JsonFile::describe(value));
            // Each element carries its own index in the label, so a message can name the one that
            // is wrong. An empty list leaves `values` empty, and the builder then empties the
            // field.
            for (size_t i = 0; i < value.size(); ++i)
                pf.values.push_back(readValue(*f, value[i], node.path, label + "[" + std::to_string(i) + "]"));
        } else {
            pf.values.push_back(readValue(*f, value, node.path, label));
        }
        pc.fields.push_back(std::move(pf));
    }
    node.components.push_back(std::move(pc));
}

// Every value that content gives a field passes here, element by element for a list.
PlanValue PlanReader::readValue(const FieldInfo& field, const Json& v, const std::string& path, const std::string& where) {
    PlanValue out;
    out.where = where;
    const FieldKind& kind = fieldKind(field.type);
    // For a kind that is not nullable, null goes on to the kind's own read() like other values.
    if (v.is_null() && kind.nullable) {
        out.null = true;
        return out;
    }
    FieldReading r = reading(v, path, where, &field);
    kind.read(r, out);
    if (field.range) {
        ENG_ASSERT(kind.numbers, "a range was given to a field without numbers");
        double numbers[3];
        // Tested again because the assert above does not replace the check. The kind writes its
        // numbers into the array and returns how many there are; the array has room for three, as
        // many as a vector needs.
        if (kind.numbers) r.within(*field.range, numbers, kind.numbers(out, numbers));
    }
    return out;
}

// Finds the target node for each value that refers to an object by path, and for a component
// reference also checks that the target has such a component. Messages name the object that holds
// the reference, not its target.
void PlanReader::resolve(PlanObject& node) {
    for (PlanComponent& pc : node.components)
        for (PlanField& pf : pc.fields) {
            if (!fieldKind(pf.info->type).byPath) continue;
            for (PlanValue& v : pf.values) {
                if (v.null) continue;
                v.target = lookup(v.path, node.path, v.where);
                if (v.componentType && !hasComponent(*v.target, *v.componentType))
                    fail(node.path, v.where, "no " + v.componentType->name + " on " + inQuotes(v.path));
            }
        }
    for (auto& ch : node.children) resolve(*ch);
}

// Walks down from `base_` one name at a time. For "/Body/Air" the first round cuts out "Body" and
// sets `at` to 6, the second cuts out "Air" and sets it to 10, past the length of 9, which ends
// the loop.
PlanObject* PlanReader::lookup(const std::string& ref, const std::string& path, const std::string& where) {
    if (ref.empty() || ref.front() != '/')
        fail(path, where, "expected a path starting with \"/\", got " + inQuotes(ref));
    PlanObject* cur = base_;
    size_t at = 1;
    while (at <= ref.size()) {
        size_t slash = ref.find('/', at);
        if (slash == std::string::npos) slash = ref.size();
        std::string part = ref.substr(at, slash - at);
        at = slash + 1;
        // Empty parts are skipped, so "/A//B" and "/A/B/" both lead to "/A/B", and "/" alone stays
        // at `base_`.
        if (part.empty()) continue;
        PlanObject* next = nullptr;
        // Among children of the same name the first one wins; those from a template copy come
        // before the entry's own.
        for (auto& ch : cur->children)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) fail(path, where, "no object at " + inQuotes(ref));
        cur = next;
    }
    // In a template `base_` is the root object, a valid target; in a scene it is only the holder
    // of the roots.
    if (cur == base_ && !template_) fail(path, where, "\"/\" names no object in a scene");
    return cur;
}

bool PlanReader::hasComponent(const PlanObject& node, const ComponentType& type) {
    // The prototype's answer is complete for a copy, since content can change a copy's components
    // but not add to them.
    if (node.prototype) return node.prototype->getComponent(type) != nullptr;
    return std::any_of(node.components.begin(), node.components.end(),
                       [&](const PlanComponent& pc) { return pc.type->isA(type); });
}

}  // namespace eng
