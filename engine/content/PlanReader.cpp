#include "engine/content/PlanReader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/content/ContentFailure.h"
#include "engine/content/ContentLibrary.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

using Json = JsonFile::Json;

const char* const kObjectKeys[] = {"name",  "template", "tag",      "active",     "position",
                                   "rotation", "scale", "survives", "components", "children"};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

bool hexDigits(const std::string& s, size_t from, size_t count, float& out) {
    int v = 0;
    for (size_t i = from; i < from + count; ++i) {
        char ch = s[i];
        int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + d;
    }
    out = static_cast<float>(v) / 255.0f;
    return true;
}

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an int argument";
        case ArgKind::Float: return "a float argument";
        case ArgKind::String: return "a text argument";
    }
    return "?";
}

}  // namespace

PlanReader::PlanReader(ContentLibrary& library, World& world, std::string display)
    : library_(library), world_(world), display_(std::move(display)) {}

void PlanReader::fail(const std::string& path, const std::string& field, const std::string& why) const {
    std::string line = display_ + ": ";
    if (!path.empty()) line += path + ": ";
    if (!field.empty()) line += field + ": ";
    throw ContentFailure(line + why);
}

std::string PlanReader::childPath(const std::string& parent, const std::string& name) {
    return (parent == "/" ? "" : parent) + "/" + name;
}

std::unique_ptr<PlanObject> PlanReader::readScene(const Json& doc) {
    template_ = false;
    if (!doc.is_object()) fail("", "", "expected {\"objects\": [...]}, got " + JsonFile::describe(doc));
    for (const auto& [k, v] : doc.items())
        if (k != "objects") fail("", "", "unknown key " + inQuotes(k) + " (a scene holds only \"objects\")");
    if (!doc.contains("objects") || !doc["objects"].is_array()) fail("", "objects", "expected a list of objects");
    auto base = std::make_unique<PlanObject>();
    base_ = base.get();
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        auto node = std::make_unique<PlanObject>();
        node->parent = base.get();
        node->path = "objects[" + std::to_string(i) + "]";
        PlanObject& ref = *node;
        base->children.push_back(std::move(node));
        readObject(objects[i], ref);
    }
    resolve(*base);
    return base;
}

std::unique_ptr<PlanObject> PlanReader::readTemplate(const Json& doc) {
    template_ = true;
    if (!doc.is_object()) fail("", "", "expected {\"root\": {...}}, got " + JsonFile::describe(doc));
    for (const auto& [k, v] : doc.items())
        if (k != "root") fail("", "", "unknown key " + inQuotes(k) + " (a template holds only \"root\")");
    if (!doc.contains("root")) fail("", "", "missing \"root\"");
    auto root = std::make_unique<PlanObject>();
    root->path = "/";
    base_ = root.get();
    readObject(doc["root"], *root);
    resolve(*root);
    return root;
}

void PlanReader::readObject(const Json& entry, PlanObject& node) {
    if (!entry.is_object()) fail(node.path, "", "expected an object entry, got " + JsonFile::describe(entry));
    const bool isRoot = &node == base_;

    // The name (and for a copy, the template) first: every later message names the object's path.
    if (entry.contains("name")) {
        const Json& n = entry["name"];
        if (!n.is_string() || n.get<std::string>().empty())
            fail(node.path, "name", "expected a non-empty text, got " + JsonFile::describe(n));
        node.name = n.get<std::string>();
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
    for (const auto& [k, v] : entry.items())
        if (std::none_of(std::begin(kObjectKeys), std::end(kObjectKeys), [&](const char* n) { return k == n; }))
            fail(node.path, "", "unknown key " + inQuotes(k) +
                                    " (an object has name, template, tag, active, position, rotation, scale, survives, "
                                    "components, children)");
    if (node.prototype) copyPrototype(node, node.prototype);

    if (entry.contains("tag")) {
        if (!entry["tag"].is_string()) fail(node.path, "tag", "expected text, got " + JsonFile::describe(entry["tag"]));
        node.tag = entry["tag"].get<std::string>();
    }
    if (entry.contains("active")) {
        if (!entry["active"].is_boolean()) fail(node.path, "active", "expected bool, got " + JsonFile::describe(entry["active"]));
        node.active = entry["active"].get<bool>();
    }
    if (entry.contains("position")) node.position = readVector(entry["position"], node.path, "position", 2, 0);
    if (entry.contains("rotation")) node.rotation = readVector(entry["rotation"], node.path, "rotation", 3, 0);
    if (entry.contains("scale")) node.scale = readVector(entry["scale"], node.path, "scale", 2, 1);
    if (entry.contains("survives")) {
        if (!entry["survives"].is_boolean())
            fail(node.path, "survives", "expected bool, got " + JsonFile::describe(entry["survives"]));
        if (template_ || node.parent != base_)
            fail(node.path, "survives", "only a root object of a scene can survive scene loads");
        node.survives = entry["survives"].get<bool>();
    }
    if (entry.contains("components")) {
        const Json& comps = entry["components"];
        if (!comps.is_array()) fail(node.path, "components", "expected a list of components, got " + JsonFile::describe(comps));
        for (size_t i = 0; i < comps.size(); ++i) readComponent(comps[i], node, i);
    }
    if (entry.contains("children")) {
        const Json& kids = entry["children"];
        if (!kids.is_array()) fail(node.path, "children", "expected a list of objects, got " + JsonFile::describe(kids));
        for (size_t i = 0; i < kids.size(); ++i) {
            auto child = std::make_unique<PlanObject>();
            child->parent = &node;
            child->path = childPath(node.path, "children[" + std::to_string(i) + "]");
            PlanObject& ref = *child;
            node.children.push_back(std::move(child));
            readObject(kids[i], ref);
        }
    }
}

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
    if (node.prototype && !node.copied) {
        pc.overrides = true;
        if (!node.prototype->getComponent(*type))
            fail(node.path, typeName, "the template has no " + typeName +
                                          " to change (a copy's components can be changed, not added)");
    } else if (!type->create) {
        fail(node.path, typeName, typeName + " is abstract; name a concrete type");
    }
    for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        std::string label = typeName + "." + key;
        if (key == "enabled") {
            if (!value.is_boolean()) fail(node.path, label, "expected bool, got " + JsonFile::describe(value));
            pc.enabled = value.get<bool>();
            continue;
        }
        const FieldInfo* f = type->field(key);
        if (!f) fail(node.path, label, "unknown field");
        if (f->isStatic) fail(node.path, label, "a static field cannot be set from content");
        if (!f->isPublic) fail(node.path, label, "a private field cannot be set from content");
        PlanField pf;
        pf.info = f;
        if (f->isList) {
            if (!value.is_array())
                fail(node.path, label, std::string("expected a list of ") + fieldTypeName(f->type) + ", got " +
                                           JsonFile::describe(value));
            for (size_t i = 0; i < value.size(); ++i)
                pf.values.push_back(readValue(*f, value[i], node.path, label + "[" + std::to_string(i) + "]"));
        } else {
            pf.values.push_back(readValue(*f, value, node.path, label));
        }
        pc.fields.push_back(std::move(pf));
    }
    node.components.push_back(std::move(pc));
}

Vec3 PlanReader::readVector(const Json& v, const std::string& path, const std::string& where, size_t minSize, float z) {
    bool ok = v.is_array() && v.size() >= minSize && v.size() <= 3 &&
              std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
    if (!ok) {
        std::string form = minSize == 3 ? "[x, y, z]" : "[x, y] or [x, y, z]";
        fail(path, where, "expected vector " + form + ", got " + JsonFile::describe(v));
    }
    Vec3 out(v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z);
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
        fail(path, where, "vector out of range: " + JsonFile::describe(v));
    return out;
}

PlanValue PlanReader::readValue(const FieldInfo& field, const Json& v, const std::string& path, const std::string& where) {
    PlanValue out;
    out.where = where;
    auto expected = [&](const std::string& what) {
        fail(path, where, "expected " + what + ", got " + JsonFile::describe(v));
    };
    // An asset or template loaded on the way: its own line follows the field's.
    auto load = [&](auto&& loader) {
        try {
            return loader();
        } catch (const ContentFailure& e) {
            fail(path, where, e.what());
        }
    };
    const bool nullable = field.type == FieldType::Object || field.type == FieldType::Component ||
                          field.type == FieldType::Template || field.type == FieldType::Sprite ||
                          field.type == FieldType::Font || field.type == FieldType::Clip ||
                          field.type == FieldType::Anim || field.type == FieldType::Handler;
    if (v.is_null() && nullable) {
        out.null = true;
        return out;
    }
    switch (field.type) {
        case FieldType::Bool:
            if (!v.is_boolean()) expected("bool");
            out.b = v.get<bool>();
            break;
        case FieldType::Int: {
            if (!v.is_number_integer()) expected("int");
            bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                                               : v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
            if (!fits) fail(path, where, "int out of range: " + JsonFile::describe(v));
            out.i = v.get<int>();
            break;
        }
        case FieldType::Float: {
            if (!v.is_number()) expected("float");
            double d = v.get<double>();
            if (!(std::fabs(d) <= FLT_MAX)) fail(path, where, "float out of range: " + JsonFile::describe(v));
            out.f = static_cast<float>(d);
            break;
        }
        case FieldType::String:
            if (!v.is_string()) expected("text");
            out.s = v.get<std::string>();
            break;
        case FieldType::Vec3:
            out.v = readVector(v, path, where, 2, 0);
            break;
        case FieldType::Color: {
            if (v.is_string()) {
                std::string s = v.get<std::string>();
                bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
                ok = ok && hexDigits(s, 1, 2, out.c.r) && hexDigits(s, 3, 2, out.c.g) && hexDigits(s, 5, 2, out.c.b);
                out.c.a = 1;
                if (ok && s.size() == 9) ok = hexDigits(s, 7, 2, out.c.a);
                if (!ok) expected("colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1)");
            } else {
                bool ok = v.is_array() && (v.size() == 3 || v.size() == 4) &&
                          std::all_of(v.begin(), v.end(), [](const Json& e) {
                              return e.is_number() && e.get<double>() >= 0 && e.get<double>() <= 1;
                          });
                if (!ok) expected("colour ([r, g, b] or [r, g, b, a] from 0 to 1, or \"#rrggbb\")");
                out.c = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
            }
            break;
        }
        case FieldType::Object:
            if (!v.is_string()) expected("an object path");
            out.path = v.get<std::string>();
            break;
        case FieldType::Component: {
            std::string typeName;
            if (v.is_string()) {
                out.path = v.get<std::string>();
                size_t colon = out.path.rfind(':');
                if (colon != std::string::npos) {
                    typeName = out.path.substr(colon + 1);
                    out.path.resize(colon);
                    if (typeName.empty()) expected("\"/A/B:Type\"");
                }
            } else if (v.is_object()) {
                for (const auto& [k, e] : v.items())
                    if (k != "object" && k != "component")
                        fail(path, where, "unknown key " + inQuotes(k) + " (a component reference has object, component)");
                if (!v.contains("object") || !v["object"].is_string() ||
                    (v.contains("component") && !v["component"].is_string()))
                    expected("{\"object\": \"/A/B\", \"component\": \"Type\"}");
                out.path = v["object"].get<std::string>();
                if (v.contains("component")) typeName = v["component"].get<std::string>();
            } else {
                expected("a component reference (\"/A/B:Type\")");
            }
            out.componentType = referencedType(field, typeName, path, where);
            break;
        }
        case FieldType::Template:
            if (!v.is_string()) expected("a template name");
            out.prototype = load([&] { return library_.requireTemplate(world_, v.get<std::string>()); });
            break;
        case FieldType::Sprite:
            if (!v.is_string()) expected("a sprite name");
            out.asset = load([&] { return &library_.requireSprite(v.get<std::string>()); });
            break;
        case FieldType::Font:
            if (!v.is_string()) expected("a font name");
            out.asset = load([&] { return &library_.requireFont(v.get<std::string>()); });
            break;
        case FieldType::Clip:
            if (!v.is_string()) expected("a clip name");
            out.asset = load([&] { return &library_.requireClip(v.get<std::string>()); });
            break;
        case FieldType::Anim:
            if (!v.is_string()) expected("an animation name");
            out.asset = load([&] { return &library_.requireAnimation(v.get<std::string>()); });
            break;
        case FieldType::Handler:
            readHandler(v, out, path, where);
            break;
    }
    return out;
}

void PlanReader::readHandler(const Json& v, PlanValue& out, const std::string& path, const std::string& where) {
    if (!v.is_object()) fail(path, where, "expected a handler {\"object\", \"component\", \"method\"}, got " + JsonFile::describe(v));
    for (const auto& [k, e] : v.items())
        if (k != "object" && k != "component" && k != "method" && k != "arg")
            fail(path, where, "unknown key " + inQuotes(k) + " (a handler has object, component, method, arg)");
    for (const char* k : {"object", "component", "method"})
        if (!v.contains(k) || !v[k].is_string()) fail(path, where, std::string("the handler needs \"") + k + "\" (text)");
    out.path = v["object"].get<std::string>();
    std::string typeName = v["component"].get<std::string>();
    out.componentType = TypeRegistry::instance().find(typeName);
    if (!out.componentType) fail(path, where, "unknown component type " + inQuotes(typeName));
    out.method = v["method"].get<std::string>();
    const MethodInfo* m = out.componentType->method(out.method);
    if (!m) fail(path, where, typeName + " has no method " + inQuotes(out.method) + " callable by name");
    ArgKind given = ArgKind::None;
    if (v.contains("arg")) {
        const Json& a = v["arg"];
        if (a.is_number_integer()) given = ArgKind::Int;
        else if (a.is_number()) given = ArgKind::Float;
        else if (a.is_string()) given = ArgKind::String;
        else fail(path, where, "expected an int, float or text argument, got " + JsonFile::describe(a));
        if (given == ArgKind::Int && m->arg == ArgKind::Float) given = ArgKind::Float;   // 3 is a fine float
    }
    if (given != m->arg)
        fail(path, where, typeName + "." + out.method + " takes " + argKindName(m->arg) + ", the handler gives " +
                              argKindName(given));
    out.arg.kind = m->arg;
    if (given == ArgKind::Int) {
        long long n = v["arg"].is_number_unsigned() && v["arg"].get<unsigned long long>() > INT_MAX ? LLONG_MAX
                                                                                                     : v["arg"].get<long long>();
        if (n < INT_MIN || n > INT_MAX) fail(path, where, "int out of range: " + JsonFile::describe(v["arg"]));
        out.arg.i = static_cast<int>(n);
        out.arg.f = static_cast<float>(n);
    } else if (given == ArgKind::Float) {
        double d = v["arg"].get<double>();
        if (!(std::fabs(d) <= FLT_MAX)) fail(path, where, "float out of range: " + JsonFile::describe(v["arg"]));
        out.arg.f = static_cast<float>(d);
    } else if (given == ArgKind::String) {
        out.arg.s = v["arg"].get<std::string>();
    }
}

const ComponentType* PlanReader::referencedType(const FieldInfo& field, const std::string& typeName,
                                                const std::string& path, const std::string& where) {
    const ComponentType* wanted = TypeRegistry::instance().find(field.refType);
    const bool anyComponent = field.refType == std::type_index(typeid(Component));
    if (typeName.empty()) {
        if (!wanted) fail(path, where, "name the component: \"/A/B:Type\"");
        return wanted;
    }
    const ComponentType* named = TypeRegistry::instance().find(typeName);
    if (!named) fail(path, where, "unknown component type " + inQuotes(typeName));
    // The field reads the component as its own type: anything else would be misread.
    bool fits = anyComponent || (wanted ? named->isA(*wanted) : named->cppType == field.refType);
    if (!fits) fail(path, where, "a " + typeName + " does not fit a reference to " + (wanted ? wanted->name : "another type"));
    return named;
}

void PlanReader::resolve(PlanObject& node) {
    for (PlanComponent& pc : node.components)
        for (PlanField& pf : pc.fields) {
            FieldType t = pf.info->type;
            if (t != FieldType::Object && t != FieldType::Component && t != FieldType::Handler) continue;
            for (PlanValue& v : pf.values) {
                if (v.null) continue;
                v.target = lookup(v.path, node.path, v.where);
                if (t != FieldType::Object && !hasComponent(*v.target, *v.componentType))
                    fail(node.path, v.where, "no " + v.componentType->name + " on " + inQuotes(v.path));
            }
        }
    for (auto& ch : node.children) resolve(*ch);
}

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
        if (part.empty()) continue;
        PlanObject* next = nullptr;
        for (auto& ch : cur->children)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) fail(path, where, "no object at " + inQuotes(ref));
        cur = next;
    }
    if (cur == base_ && !template_) fail(path, where, "\"/\" names no object in a scene");
    return cur;
}

bool PlanReader::hasComponent(const PlanObject& node, const ComponentType& type) {
    if (node.prototype) return node.prototype->getComponent(type) != nullptr;
    return std::any_of(node.components.begin(), node.components.end(),
                       [&](const PlanComponent& pc) { return pc.type->isA(type); });
}

}  // namespace eng
