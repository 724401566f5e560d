/*
 * Finds the spot in the live world that a parsed reference names, and reads or writes it. get and
 * set both start with locate, which picks a starting Place from the head and hands the steps one
 * at a time to step; read or write then switches on the kind of Place reached. A spot that does
 * not exist at the moment is no error for get, which gives an empty value, but set refuses it. A
 * step that cannot apply to what was reached is an error for both.
 */
#include "platform/headless/RefResolver.h"

#include <algorithm>

#include "engine/content/fields/FieldKind.h"
#include "engine/content/fields/ShownValue.h"
#include "engine/core/World.h"
#include "engine/math/NumberText.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/headless/AdTally.h"
#include "platform/services/ads/sandbox/SandboxScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace headless {

using eng::Component;
using eng::ComponentType;
using eng::FieldInfo;
using eng::FieldKind;
using eng::FieldType;
using eng::GameObject;

// Where a walk has got to. It holds raw pointers into the world and owns nothing, so get and set
// build a new one per call and drop it on return. `kind` tells which of the other members count.
struct RefResolver::Place {
    enum class Kind {
        Null, Object, Component, Field, ListCount, Part, ObjectStep, Enabled, Pref, TimeScale, FixedDelta, Scene, Frame,
        Ad, AdScreen
    };
    Kind kind = Kind::Null;
    GameObject* object = nullptr;
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    void* addr = nullptr;     // Field: the value, or the whole list unless `element`
    bool element = false;     // Field: addr is one element of a list field
    int part = 0;             // Part: which of the field's float parts (a vector's y, a colour's a)
    std::string name;         // ObjectStep: which one; Pref: the key
    std::string where;        // what has been walked so far, for messages

    // An element keeps the FieldInfo of its list, whose isList is still true; `element` is what
    // tells one value from the whole list.
    bool isList() const { return kind == Kind::Field && field->isList && !element; }

    // Leaves kind at Null, the spot that does not exist, and keeps the walked text.
    static Place nowhere(const std::string& where) {
        Place p;
        p.where = where;
        return p;
    }
    static Place of(GameObject* o, const std::string& where) {
        Place p = nowhere(where);
        p.kind = Kind::Object;
        p.object = o;
        return p;
    }
    static Place of(Component* c, const std::string& where) {
        Place p = nowhere(where);
        p.kind = Kind::Component;
        p.component = c;
        return p;
    }
};

namespace {

// The names behind isObjectStep. Each one has a branch in both readObjectStep and writeObjectStep,
// so a new name needs both: without them it reads as an empty value and is refused on writing.
constexpr std::string_view kObjectSteps[] = {"active", "activeSelf", "text", "fill", "interactable",
                                             "x", "y", "z", "name", "childCount"};

// Gives the same /Root/Child:Type form that a script uses to name a component.
std::string componentText(const Component* c) { return c->gameObject().path() + ":" + c->type().name; }

// The result is false in all cases, so a caller can set the reason and leave in one return
// statement.
bool refuse(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

ScriptValue shown(FieldType type, const void* addr) { return ScriptValue::of(eng::fieldKind(type).show(addr)); }

// ".x, .y or .z" for the parts "xyz".
std::string partSteps(std::string_view parts) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i)
        s += (i == 0 ? "." : i + 1 == parts.size() ? " or ." : ", .") + std::string(1, parts[i]);
    return s;
}

}  // namespace

bool RefResolver::isObjectStep(std::string_view s) {
    return std::find(std::begin(kObjectSteps), std::end(kObjectSteps), s) != std::end(kObjectSteps);
}

// RefPath::parse uses this too, to accept a first step such as Type.enabled that is not a
// registered field.
bool RefResolver::isComponentStep(std::string_view s) { return s == "enabled" || isObjectStep(s); }

// Prefers a component whose object is active in the hierarchy and falls back to the first inactive
// one. With an inactive match followed by two active ones, the second of the three is returned.
// Null means that no match is left in the world.
Component* RefResolver::firstLive(const eng::World& world, const ComponentType& type) {
    Component* inactive = nullptr;
    for (Component* c : world.allComponents()) {
        // isA also lets types derived from `type` match, so the component found may have more
        // fields than the type that was asked for.
        if (c->removed() || !c->type().isA(type)) continue;
        if (c->gameObject().activeInHierarchy()) return c;
        if (!inactive) inactive = c;
    }
    return inactive;
}

// Returns false only with `error` set. True with a Null place means that the reference is well
// formed but leads nowhere for now, so an `until` can go on asking until the object appears.
bool RefResolver::locate(const RefPath& ref, Place& p, std::string& error) const {
    p = Place();
    size_t first = 0;
    switch (ref.head) {
        // The heads that return here take no steps; parse leaves their step list empty.
        case RefPath::Head::Pref: p.kind = Place::Kind::Pref; p.name = ref.path; return true;
        case RefPath::Head::TimeScale: p.kind = Place::Kind::TimeScale; return true;
        case RefPath::Head::FixedDelta: p.kind = Place::Kind::FixedDelta; return true;
        case RefPath::Head::Scene: p.kind = Place::Kind::Scene; return true;
        case RefPath::Head::Frame: p.kind = Place::Kind::Frame; return true;
        case RefPath::Head::Ad: p.kind = Place::Kind::Ad; p.name = ref.path; return true;
        case RefPath::Head::AdScreen: p.kind = Place::Kind::AdScreen; return true;
        case RefPath::Head::Path:
            p.where = ref.path;
            // When no object has this path, the place stays Null and the walk below still
            // succeeds. An object that is there but lacks the :Type component is an error instead.
            if (GameObject* o = world_.findByPath(ref.path)) {
                p.kind = Place::Kind::Object;
                p.object = o;
                if (ref.type) {
                    p.where += ":" + ref.type->name;
                    Component* c = nullptr;
                    for (const auto& own : o->components())
                        if (!own->removed() && own->type().isA(*ref.type)) {
                            c = own.get();
                            break;
                        }
                    if (!c) {
                        error = ref.written + ": " + o->path() + " has no " + ref.type->name;
                        return false;
                    }
                    p = Place::of(c, p.where);
                }
            }
            break;
        case RefPath::Head::Field: {
            p.where = ref.type->name;
            // steps.front() relies on parse, which refuses a Type reference without a step.
            const FieldInfo* f = ref.type->field(ref.steps.front());
            if (f && f->isStatic) {
                p.kind = Place::Kind::Field;
                p.field = f;
                // A static field belongs to no component, so it can be reached even when none of
                // the type is alive.
                p.addr = f->address(nullptr);
                p.where += "." + f->name;
                // The field has been taken here, so the walk goes on with the second step. For a
                // component it starts at 0, and step looks the field up on the component's own
                // type.
                first = 1;
            } else if (Component* c = firstLive(world_, *ref.type)) {
                p.kind = Place::Kind::Component;
                p.component = c;
            }
            break;
        }
    }
    for (size_t i = first; i < ref.steps.size(); ++i)
        if (!step(p, ref.steps[i], ref, error)) return false;
    return true;
}

// Moves `p` one step on and adds the step to p.where. On false, `error` starts with the reference
// as written. It calls stepIntoValue, which comes back here after following a reference.
bool RefResolver::step(Place& p, const std::string& s, const RefPath& ref, std::string& error) const {
    auto fail = [&](const std::string& why) {
        error = ref.written + ": " + why;
        return false;
    };
    // Kept without the new step, for messages about the value that was stepped from and for
    // restarting the walk behind a reference.
    const std::string before = p.where;
    p.where += "." + s;
    switch (p.kind) {
        case Place::Kind::Null: return true;   // nowhere stays nowhere

        case Place::Kind::Object: {
            // On an object the built-in steps win over component fields: /A.name is the object's
            // name even if a component has a field called name. Writing /A:Type.name reaches that
            // field.
            if (isObjectStep(s)) {
                p.kind = Place::Kind::ObjectStep;
                p.name = s;
                return true;
            }
            // The first component, in order, with such a field is taken; later ones with the same
            // field need the :Type form.
            for (const auto& c : p.object->components()) {
                if (c->removed()) continue;
                if (const FieldInfo* f = c->type().field(s)) {
                    p.kind = Place::Kind::Field;
                    p.component = c.get();
                    p.field = f;
                    p.addr = f->address(c.get());
                    return true;
                }
            }
            return fail(p.object->path() + " has no component with a field \"" + s + "\"");
        }

        case Place::Kind::Component: {
            // Here the order is the other way round: the component's own fields come before
            // `enabled` and the object steps.
            if (const FieldInfo* f = p.component->type().field(s)) {
                p.kind = Place::Kind::Field;
                p.field = f;
                p.addr = f->address(p.component);
                return true;
            }
            if (s == "enabled") {
                p.kind = Place::Kind::Enabled;
                return true;
            }
            if (isObjectStep(s)) {
                p.kind = Place::Kind::ObjectStep;
                // read and write take an ObjectStep from `object`, which is not set yet when the
                // walk came through a component.
                p.object = &p.component->gameObject();
                p.name = s;
                return true;
            }
            return fail(p.component->type().name + " has no field \"" + s + "\"");
        }

        case Place::Kind::Field:
            // stepIntoList leaves a bare reason in `error`, and fail puts the reference in front.
            // fail's argument is the very string it assigns to, which works because the joined
            // text is complete before the assignment.
            if (p.isList()) return stepIntoList(p, s, before, error) || fail(error);   // `error` holds why
            return stepIntoValue(p, s, before, ref, error);

        // Counts, float parts, object steps and `enabled` end a walk.
        default: return fail(before + " is a value and has no ." + s);
    }
}

// Takes `count` or an index from 0. A false return leaves only the bare reason in `why`; the
// caller adds the reference.
bool RefResolver::stepIntoList(Place& p, const std::string& s, const std::string& before, std::string& why) const {
    if (s == "count") {
        p.kind = Place::Kind::ListCount;
        return true;
    }
    auto index = eng::NumberText::whole(s);
    if (!index || *index < 0) {
        why = before + " is a list: .count or .N, not ." + s;
        return false;
    }
    // An index past the end leads nowhere rather than failing, as the list may still grow. With 3
    // elements, .2 is the last one and .3 is nowhere.
    if (static_cast<size_t>(*index) >= p.field->listSize(p.addr)) {
        p = Place::nowhere(p.where);
        return true;
    }
    // `field` stays that of the list, so its type is used for the element, and `element` stops the
    // next step from treating it as a list again.
    p.addr = p.field->listElement(p.addr, static_cast<size_t>(*index));
    p.element = true;
    return true;
}

// A step after one value: through a reference to where it leads, or to one of its float parts.
bool RefResolver::stepIntoValue(Place& p, const std::string& s, const std::string& before, const RefPath& ref,
                                std::string& error) const {
    const FieldKind& kind = eng::fieldKind(p.field->type);
    if (kind.objectOf || kind.componentOf) {
        GameObject* o = kind.objectOf ? kind.objectOf(p.addr) : nullptr;
        Component* c = kind.componentOf ? kind.componentOf(p.addr) : nullptr;
        // An empty reference leads nowhere, and so do all the steps after it.
        if (!o && !c) {
            p = Place::nowhere(p.where);
            return true;
        }
        // The new place starts from `before` because step adds "." and `s` itself. Using p.where,
        // which already ends in the step, would put it there twice.
        p = o ? Place::of(o, before) : Place::of(c, before);
        return step(p, s, ref, error);
    }
    // Not every kind has parts, and a string_view cannot be made from a null pointer.
    std::string_view parts = kind.parts ? kind.parts : "";
    if (!parts.empty()) {
        // The size test keeps "yy" from passing as "y". With the parts "xyz", the step y gives
        // part 1.
        if (s.size() == 1 && parts.find(s[0]) != std::string_view::npos) {
            p.kind = Place::Kind::Part;
            p.part = static_cast<int>(parts.find(s[0]));
            return true;
        }
        error = ref.written + ": " + before + " is a " + kind.name + ": " + partSteps(parts) + ", not ." + s;
        return false;
    }
    error = ref.written + ": " + before + " is a " + kind.name + " and has no ." + s;
    return false;
}

// Never fails: whatever is not there gives an empty ScriptValue.
ScriptValue RefResolver::read(const Place& p) const {
    switch (p.kind) {
        case Place::Kind::Null: return {};
        case Place::Kind::Object: return ScriptValue::text(p.object->path());
        case Place::Kind::Component: return ScriptValue::text(componentText(p.component));
        case Place::Kind::Field: {
            if (!p.isList()) return shown(p.field->type, p.addr);
            // A whole list reads as one text such as [1, 2, 3]. An empty list is "[]", which is
            // not the same as the empty value of a place that is nowhere.
            std::string s = "[";
            size_t n = p.field->listSize(p.addr);
            for (size_t i = 0; i < n; ++i)
                s += (i ? ", " : "") + shown(p.field->type, p.field->listElement(p.addr, i)).toText();
            return ScriptValue::text(s + "]");
        }
        case Place::Kind::ListCount: return ScriptValue::number(static_cast<double>(p.field->listSize(p.addr)));
        case Place::Kind::Part: return ScriptValue::fromFloat(*eng::fieldKind(p.field->type).part(p.addr, p.part));
        case Place::Kind::Enabled: return ScriptValue::boolean(p.component->enabled());
        case Place::Kind::ObjectStep: return readObjectStep(*p.object, p.name);
        case Place::Kind::Pref: {
            const eng::PrefsStore& prefs = world_.prefs();
            if (!prefs.hasKey(p.name)) return {};
            // A key stored as text reads as the fallback whatever it is; an int reads the same both times.
            int a = prefs.getInt(p.name, 0), b = prefs.getInt(p.name, 1);
            // One fallback could not be told from a stored number equal to it. A stored 0 reads as
            // 0 and 0 and is a number; the text "red" reads as 0 and 1 and is fetched as text.
            if (a == b) return ScriptValue::number(a);
            return ScriptValue::text(prefs.getString(p.name));
        }
        case Place::Kind::TimeScale: return ScriptValue::fromFloat(world_.time().timeScale());
        case Place::Kind::FixedDelta: return ScriptValue::fromFloat(world_.time().fixedDeltaTime());
        case Place::Kind::Scene:
            return world_.activeScene().empty() ? ScriptValue() : ScriptValue::text(world_.activeScene());
        case Place::Kind::Frame: return ScriptValue::number(static_cast<double>(world_.time().frameCount()));
        case Place::Kind::Ad: {
            // Without a tally the value is empty. Otherwise the name is tried as a count first and
            // then as a unit.
            if (!tally_) return {};
            if (auto n = tally_->countOf(p.name)) return ScriptValue::number(static_cast<double>(*n));
            if (auto unit = tally_->unitOf(p.name)) return ScriptValue::text(*unit);
            return {};
        }
        case Place::Kind::AdScreen: {
            auto view = screen_ ? screen_->fullScreen() : std::nullopt;
            if (!view) return {};
            return ScriptValue::text(std::string(adsandbox::name(view->network)) + " " + adsandbox::name(view->format));
        }
    }
    return {};
}

// A step that needs a Text, Image or Button gives an empty value when the object has none, while
// writeObjectStep refuses with a reason.
ScriptValue RefResolver::readObjectStep(GameObject& o, const std::string& n) {
    if (n == "active") return ScriptValue::boolean(o.activeInHierarchy());
    if (n == "activeSelf") return ScriptValue::boolean(o.activeSelf());
    if (n == "name") return ScriptValue::text(o.name());
    if (n == "childCount") return ScriptValue::number(o.childCount());
    if (n == "x" || n == "y" || n == "z") {
        eng::Vec3 w = o.transform().position();
        return ScriptValue::fromFloat(n == "x" ? w.x : n == "y" ? w.y : w.z);
    }
    if (n == "text") {
        auto* t = o.getComponent<eng::Text>();
        return t ? ScriptValue::text(t->text) : ScriptValue();
    }
    if (n == "fill") {
        auto* i = o.getComponent<eng::Image>();
        return i ? ScriptValue::fromFloat(i->fillAmount()) : ScriptValue();
    }
    if (n == "interactable") {
        auto* b = o.getComponent<eng::Button>();
        return b ? ScriptValue::boolean(b->interactable) : ScriptValue();
    }
    return {};
}

// `out` is left as it was when the result is false.
bool RefResolver::get(const RefPath& ref, ScriptValue& out, std::string& error) const {
    Place p;
    if (!locate(ref, p, error)) return false;
    out = read(p);
    return true;
}

bool RefResolver::set(const RefPath& ref, const std::string& value, std::string& error) {
    Place p;
    if (!locate(ref, p, error)) return false;
    // Has to come before write, whose Field case would parse one value into p.addr, and for a
    // whole list that is the address of the list.
    if (p.isList()) {
        error = "set " + ref.written + ": set a list's elements one at a time (" + ref.written + ".N)";
        return false;
    }
    std::string why;
    if (write(p, value, why)) return true;
    error = "set " + ref.written + ": " + why;
    return false;
}

// Parses a plain value with no registered field behind it, hence the null field. Unlike the Field
// case of write, it does not test that the kind has a parser; the calls below use only Bool and
// Float.
bool RefResolver::parseAs(FieldType type, const std::string& value, void* out, std::string& why) const {
    return eng::fieldKind(type).parse(value, out, nullptr, world_, why);
}

// `why` gets the bare reason, and set adds the reference. Places that cannot be written are
// refused before `value` is looked at.
bool RefResolver::write(const Place& p, const std::string& value, std::string& why) {
    switch (p.kind) {
        case Place::Kind::Null: return refuse(why, "points nowhere");
        case Place::Kind::Object:
        case Place::Kind::Component: return refuse(why, "names an object or component, not a value");
        case Place::Kind::ListCount: return refuse(why, "a list's count is read-only");
        case Place::Kind::Scene: return refuse(why, "read-only (use the load command)");
        case Place::Kind::Frame:
        case Place::Kind::Ad:
        case Place::Kind::AdScreen: return refuse(why, "read-only");
        case Place::Kind::Enabled: {
            // Parsed into a local first, so a bad value leaves the component untouched and a good
            // one goes through its setter. The time cases do the same and check the range in
            // between.
            bool b = false;
            if (!parseAs(FieldType::Bool, value, &b, why)) return false;
            p.component->setEnabled(b);
            return true;
        }
        case Place::Kind::TimeScale: {
            float f = 0;
            if (!parseAs(FieldType::Float, value, &f, why)) return false;
            // Zero is allowed here, unlike for the physics step below, which must be above it.
            if (f < 0) return refuse(why, "the time scale cannot be negative");
            if (f > eng::Time::kMaxTimeScale) return refuse(why, "the time scale is at most 1000000000 (a billionfold)");
            world_.time().setTimeScale(f);
            return true;
        }
        case Place::Kind::FixedDelta: {
            float f = 0;
            if (!parseAs(FieldType::Float, value, &f, why)) return false;
            if (f <= 0) return refuse(why, "the physics step must be longer than 0");
            world_.time().setFixedDeltaTime(f);
            return true;
        }
        case Place::Kind::Pref:
            // A whole number is stored as an int and anything else as text, the two forms that
            // read tells apart: "12" reads back as a number, "red" as text.
            if (auto i = eng::NumberText::whole(value)) world_.prefs().setInt(p.name, *i);
            else world_.prefs().setString(p.name, value);
            return true;
        case Place::Kind::Part:
            // part() gives a pointer to the float inside the field, so this writes straight into
            // the vector or colour and leaves its other parts alone.
            return parseAs(FieldType::Float, value, eng::fieldKind(p.field->type).part(p.addr, p.part), why);
        case Place::Kind::ObjectStep: return writeObjectStep(*p.object, p.name, value, why);
        case Place::Kind::Field: {
            const FieldKind& kind = eng::fieldKind(p.field->type);
            // Some kinds have no parser, and calling the null one would crash.
            if (!kind.parse) return refuse(why, std::string("a ") + kind.name + " field cannot be set from a script");
            return kind.parse(value, p.addr, p.field, world_, why);
        }
    }
    return false;
}

bool RefResolver::writeObjectStep(GameObject& o, const std::string& n, const std::string& value, std::string& why) {
    // Both names set the object's own switch. They differ on reading, where `active` asks for
    // activeInHierarchy, so it can still be false after being set to true under an inactive
    // parent.
    if (n == "active" || n == "activeSelf") {
        bool b = false;
        if (!parseAs(FieldType::Bool, value, &b, why)) return false;
        o.setActive(b);
        return true;
    }
    if (n == "name") {
        // As in content: a name is what a path is made of, so it cannot be empty or hold a "/".
        if (value.empty() || value.find('/') != std::string::npos)
            return refuse(why, "a name is a non-empty text without \"/\", got \"" + value + "\"");
        o.setName(value);
        return true;
    }
    if (n == "childCount") return refuse(why, "read-only");
    if (n == "x" || n == "y" || n == "z") {
        // Only one coordinate is replaced, and the whole position is then set again: y = 5 turns
        // (1, 2, 3) into (1, 5, 3). If parsing fails, the object does not move.
        eng::Vec3 w = o.transform().position();
        if (!parseAs(FieldType::Float, value, n == "x" ? &w.x : n == "y" ? &w.y : &w.z, why)) return false;
        o.transform().setPosition(w);
        return true;
    }
    if (n == "text") {
        auto* t = o.getComponent<eng::Text>();
        // The component is looked up before the value is parsed, so on an object without one the
        // message names that, even when the value is bad as well.
        if (!t) return refuse(why, o.path() + " has no Text");
        t->text = value;
        return true;
    }
    if (n == "fill") {
        auto* i = o.getComponent<eng::Image>();
        if (!i) return refuse(why, o.path() + " has no Image");
        float v = 0;
        if (!parseAs(FieldType::Float, value, &v, why)) return false;
        i->setFillAmount(v);
        return true;
    }
    if (n == "interactable") {
        auto* b = o.getComponent<eng::Button>();
        if (!b) return refuse(why, o.path() + " has no Button");
        bool v = false;
        if (!parseAs(FieldType::Bool, value, &v, why)) return false;
        b->interactable = v;
        return true;
    }
    return refuse(why, "unknown step");
}

}  // namespace headless
