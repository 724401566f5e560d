/*
 * Implements the field kinds that lead to scene objects: object, template, component and handler.
 * For those written as paths, read only checks the JSON and notes the path, type and method in
 * PlanValue; store runs once the target is resolved and takes the built object from it. A template
 * instead gets its prototype while it is read. parse sets a live field from script text, and remap
 * moves a reference into a copied tree over to the copy.
 */
#include "engine/content/fields/ReferenceKinds.h"

#include "engine/content/ContentPlan.h"
#include "engine/content/fields/FieldAccess.h"
#include "engine/content/fields/FieldReading.h"
#include "engine/content/fields/ShownValue.h"
#include "engine/core/World.h"
#include "engine/math/NumberText.h"
#include "engine/reflect/Handler.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

using Json = JsonFile::Json;

ShownValue pathOf(const GameObject* o) { return o ? ShownValue::words(o->path()) : ShownValue::none(); }

// Null means that the source was not copied; the remap functions then leave the reference alone.
GameObject* copyOf(GameObject* source, const CopyMap& copies) {
    auto it = copies.objects.find(source);
    return it == copies.objects.end() ? nullptr : it->second;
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

// The component type a reference names ("" when it names none), checked against the field's.
const ComponentType* referencedType(const FieldReading& r, const std::string& typeName) {
    const FieldInfo& field = r.field();
    const ComponentType* wanted = TypeRegistry::instance().find(field.refType);
    // A field of plain Component takes any named type. Otherwise the named type must pass isA()
    // against the field's type or, where that is not registered, be exactly the same C++ type.
    const bool anyComponent = field.refType == std::type_index(typeid(Component));
    if (typeName.empty()) {
        // With no name given, the field's own type is what to look for on the target, which works
        // only if it is registered.
        if (!wanted) r.fail("name the component: \"/A/B:Type\"");
        return wanted;
    }
    const ComponentType* named = TypeRegistry::instance().find(typeName);
    if (!named) r.fail("unknown component type " + inQuotes(typeName));
    // The field reads the component as its own type: anything else would be misread.
    bool fits = anyComponent || (wanted ? named->isA(*wanted) : named->cppType == field.refType);
    if (!fits) r.fail("a " + typeName + " does not fit a reference to " + (wanted ? wanted->name : "another type"));
    return named;
}

// Accepts text or an object. "/A/B:Door" gives path "/A/B" and type "Door"; "/A/B" alone leaves
// the type to the field.
void readComponent(const FieldReading& r, PlanValue& out) {
    const Json& v = r.value();
    std::string typeName;
    if (v.is_string()) {
        out.path = v.get<std::string>();
        // Searching from the end keeps earlier colons in the path: "/A:1/B:Door" splits into
        // "/A:1/B" and "Door".
        size_t colon = out.path.rfind(':');
        if (colon != std::string::npos) {
            typeName = out.path.substr(colon + 1);
            out.path.resize(colon);
            // "/A/B:" is refused here, as an empty name would otherwise pass for one left out.
            if (typeName.empty()) r.expected("\"/A/B:Type\"");
        }
    } else if (v.is_object()) {
        // Without this check a misspelt "component" would be ignored and the field's own type used
        // silently.
        for (const auto& item : v.items())
            if (item.key() != "object" && item.key() != "component")
                r.fail("unknown key " + inQuotes(item.key()) + " (a component reference has object, component)");
        // contains() must come first: on a const Json, operator[] with a missing key is undefined.
        if (!v.contains("object") || !v["object"].is_string() || (v.contains("component") && !v["component"].is_string()))
            r.expected("{\"object\": \"/A/B\", \"component\": \"Type\"}");
        out.path = v["object"].get<std::string>();
        if (v.contains("component")) typeName = v["component"].get<std::string>();
    } else {
        r.expected("a component reference (\"/A/B:Type\")");
    }
    // Never null, since referencedType() throws when it finds no type; the component kind's store
    // dereferences it unchecked.
    out.componentType = referencedType(r, typeName);
}

// The field is written only after every check has passed, so a false return leaves it unchanged.
bool parseComponent(const std::string& text, void* field, const FieldInfo* info, World& world, std::string& why) {
    auto& ref = fieldAt<ComponentRef>(field);
    if (text == "null") {
        ref = nullptr;
        return true;
    }
    // A missing colon, an unknown object, an unknown type and an object without that component all
    // leave `c` null and share one message.
    size_t colon = text.rfind(':');
    GameObject* o = colon != std::string::npos ? world.findByPath(text.substr(0, colon)) : nullptr;
    const ComponentType* t = colon != std::string::npos ? TypeRegistry::instance().find(text.substr(colon + 1)) : nullptr;
    Component* c = o && t ? o->getComponent(*t) : nullptr;
    if (!c) {
        why = "no component at " + inQuotes(text) + " (\"/Path:Type\")";
        return false;
    }
    // `info` is null for a value that is not a field; there is then no type to hold the component
    // to.
    const ComponentType* wanted = info ? TypeRegistry::instance().find(info->refType) : nullptr;
    if (wanted && !c->type().isA(*wanted)) {
        why = inQuotes(text) + " is not a " + wanted->name;
        return false;
    }
    ref = c;
    return true;
}

// The argument a handler gives must be the one its method takes (an int does for a float).
void readHandlerArg(const FieldReading& r, const std::string& typeName, const MethodInfo& m, PlanValue& out) {
    const Json& v = r.value();
    // Stays None when there is no "arg", which fits only a method that takes no argument.
    ArgKind given = ArgKind::None;
    if (v.contains("arg")) {
        const Json& a = v["arg"];
        // Integers are tested first because is_number() is true for them as well.
        if (a.is_number_integer()) given = ArgKind::Int;
        else if (a.is_number()) given = ArgKind::Float;
        else if (a.is_string()) given = ArgKind::String;
        else r.fail("expected an int, float or text argument, got " + JsonFile::describe(a));
        // This works one way only: 3 for a float method is read as 3.0, but 3.5 for an int method
        // stays Float and is refused below.
        if (given == ArgKind::Int && m.arg == ArgKind::Float) given = ArgKind::Float;   // 3 is a fine float
    }
    // out.method must be set before this call, as the message names it. Past this check `given`
    // equals m.arg.
    if (given != m.arg)
        r.fail(typeName + "." + out.method + " takes " + argKindName(m.arg) + ", the handler gives " + argKindName(given));
    out.arg.kind = m.arg;
    if (given == ArgKind::Int) {
        out.arg.i = r.whole(v["arg"]);
        // An int argument fills the float part too, so both hold the same value.
        out.arg.f = static_cast<float>(out.arg.i);
    } else if (given == ArgKind::Float) {
        out.arg.f = r.real(v["arg"]);
    } else if (given == ArgKind::String) {
        out.arg.s = v["arg"].get<std::string>();
    }
}

void readHandler(const FieldReading& r, PlanValue& out) {
    const Json& v = r.value();
    if (!v.is_object()) r.fail("expected a handler {\"object\", \"component\", \"method\"}, got " + JsonFile::describe(v));
    for (const auto& item : v.items()) {
        const std::string& k = item.key();
        if (k != "object" && k != "component" && k != "method" && k != "arg")
            r.fail("unknown key " + inQuotes(k) + " (a handler has object, component, method, arg)");
    }
    // The three texts are checked before they are used, so the reads below need no tests of their
    // own.
    for (const char* k : {"object", "component", "method"})
        if (!v.contains(k) || !v[k].is_string()) r.fail(std::string("the handler needs \"") + k + "\" (text)");
    out.path = v["object"].get<std::string>();
    std::string typeName = v["component"].get<std::string>();
    out.componentType = TypeRegistry::instance().find(typeName);
    if (!out.componentType) r.fail("unknown component type " + inQuotes(typeName));
    out.method = v["method"].get<std::string>();
    // Looking the method up now makes a misspelt name fail with the file's content line rather
    // than when the handler is called.
    const MethodInfo* m = out.componentType->method(out.method);
    if (!m) r.fail(typeName + " has no method " + inQuotes(out.method) + " callable by name");
    readHandlerArg(r, typeName, *m, out);
}

// Writes target, component, method and any argument in one line, such as "/Menu:Shop.buy 3"; a
// handler without a target starts with "null:".
ShownValue showHandler(const void* field) {
    const auto& h = fieldAt<Handler>(field);
    const GameObject* o = h.target.get();
    std::string s = (o ? o->path() : std::string("null")) + ":" + h.component + "." + h.method;
    if (h.arg.kind == ArgKind::Int) s += " " + std::to_string(h.arg.i);
    if (h.arg.kind == ArgKind::Float) s += " " + NumberText::shortest(h.arg.f);
    if (h.arg.kind == ArgKind::String) s += " " + h.arg.s;
    return ShownValue::words(s);
}

}  // namespace

constinit const FieldKind kObjectKind{
    .type = FieldType::Object,
    .name = "object",
    .nullable = true,
    .read =
        [](const FieldReading& r, PlanValue& out) {
            if (!r.value().is_string()) r.expected("an object path");
            // Only the text is kept, because the object may not have been read yet.
            out.path = r.value().get<std::string>();
        },
    .byPath = true,
    .store = [](void* f, const PlanValue& v) { fieldAt<ObjectRef>(f) = v.null ? ObjectRef() : ObjectRef(v.target->built); },
    .show = [](const void* f) { return pathOf(fieldAt<ObjectRef>(f).get()); },
    .parse =
        [](const std::string& text, void* f, const FieldInfo*, World& world, std::string& why) {
            auto& ref = fieldAt<ObjectRef>(f);
            if (text == "null") {
                ref = nullptr;
                return true;
            }
            // rfind('/', 0) can match only at position 0, so this tests for a leading '/':
            // relative paths are not looked up.
            GameObject* o = text.rfind('/', 0) == 0 ? world.findByPath(text) : nullptr;
            if (!o) {
                why = "no object at " + inQuotes(text);
                return false;
            }
            ref = o;
            return true;
        },
    .objectOf = [](const void* f) { return fieldAt<ObjectRef>(f).get(); },
    .remap =
        [](void* f, const CopyMap& copies) {
            auto& ref = fieldAt<ObjectRef>(f);
            // An object outside the copied tree has no entry, and the reference keeps pointing to
            // it.
            if (GameObject* copy = copyOf(ref.get(), copies)) ref = copy;
        },
};

constinit const FieldKind kTemplateKind{
    .type = FieldType::Template,
    .name = "template",
    .nullable = true,
    .read =
        [](const FieldReading& r, PlanValue& out) {
            if (!r.value().is_string()) r.expected("a template name");
            // The prototype is fetched while reading, so a template that fails to load is reported
            // at this field and no path is left to resolve.
            out.prototype = r.prototype(r.value().get<std::string>());
        },
    .store = [](void* f, const PlanValue& v) { fieldAt<TemplateRef>(f) = v.null ? TemplateRef() : TemplateRef(v.prototype); },
    .show = [](const void* f) { return pathOf(fieldAt<TemplateRef>(f).get()); },
    .objectOf = [](const void* f) { return fieldAt<TemplateRef>(f).get(); },
};

constinit const FieldKind kComponentKind{
    .type = FieldType::Component,
    .name = "component",
    .nullable = true,
    .read = readComponent,
    .byPath = true,
    .store =
        [](void* f, const PlanValue& v) {
            // v.null is tested first because a null value has no target to follow. Otherwise the
            // target must be built, with its components, before this runs.
            fieldAt<ComponentRef>(f) = v.null ? ComponentRef() : ComponentRef(v.target->built->getComponent(*v.componentType));
        },
    .show =
        [](const void* f) {
            const Component* c = fieldAt<ComponentRef>(f).getComponent();
            return c ? ShownValue::words(c->gameObject().path() + ":" + c->type().name) : ShownValue::none();
        },
    .parse = parseComponent,
    .componentOf = [](const void* f) { return fieldAt<ComponentRef>(f).getComponent(); },
    .remap =
        [](void* f, const CopyMap& copies) {
            auto& ref = fieldAt<ComponentRef>(f);
            // Looked up by the component itself, not by its object, so the reference lands on the
            // copy of that very component.
            auto it = copies.components.find(ref.getComponent());
            if (it != copies.components.end()) ref = it->second;
        },
};

constinit const FieldKind kHandlerKind{
    .type = FieldType::Handler,
    .name = "handler",
    .nullable = true,
    .read = readHandler,
    .byPath = true,
    .store =
        [](void* f, const PlanValue& v) {
            // Starting from a fresh Handler means that null clears every part and nothing of the
            // old value stays behind.
            Handler h;
            if (!v.null) {
                h.target = ObjectRef(v.target->built);
                // Component and method are kept as names, not pointers, so they hold for a copied
                // object too.
                h.component = v.componentType->name;
                h.method = v.method;
                h.arg = v.arg;
            }
            fieldAt<Handler>(f) = h;
        },
    .show = showHandler,
    .remap =
        [](void* f, const CopyMap& copies) {
            // Only the target changes; names and argument stay as they are.
            auto& target = fieldAt<Handler>(f).target;
            if (GameObject* copy = copyOf(target.get(), copies)) target = copy;
        },
};

}  // namespace eng
