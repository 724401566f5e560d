#include "platform/headless/RefResolver.h"

#include "platform/headless/AdTally.h"
#include "platform/services/ads/sandbox/SandboxScreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/World.h"
#include "engine/reflect/Handler.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace headless {

using eng::Component;
using eng::ComponentType;
using eng::FieldInfo;
using eng::FieldType;
using eng::GameObject;

struct RefResolver::Place {
    enum class Kind {
        Null, Object, Component, Field, ListCount, VecPart, ColorPart, ObjectStep, Enabled,
        Pref, TimeScale, FixedDelta, Scene, Frame, Ad, AdScreen
    };
    Kind kind = Kind::Null;
    GameObject* object = nullptr;
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    void* addr = nullptr;     // Field: the value, or the whole list unless `element`
    bool element = false;     // Field: addr is one element of a list field
    int part = 0;             // VecPart, ColorPart: which coordinate
    std::string name;         // ObjectStep: which one; Pref: the key
    std::string where;        // what has been walked so far, for messages

    bool isList() const { return kind == Kind::Field && field->isList && !element; }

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

constexpr std::string_view kObjectSteps[] = {"active", "activeSelf", "text", "fill", "interactable",
                                             "x", "y", "z", "name", "childCount"};

std::string componentText(const Component* c) { return c->gameObject().path() + ":" + c->type().name; }

std::string vecText(const eng::Vec3& v) {
    return "(" + ScriptValue::formatFloat(v.x) + ", " + ScriptValue::formatFloat(v.y) + ", " +
           ScriptValue::formatFloat(v.z) + ")";
}

std::string colorText(const eng::Color& c) {
    return "(" + ScriptValue::formatFloat(c.r) + ", " + ScriptValue::formatFloat(c.g) + ", " +
           ScriptValue::formatFloat(c.b) + ", " + ScriptValue::formatFloat(c.a) + ")";
}

template <class Asset>
ScriptValue assetName(void* addr) {
    const Asset* a = *static_cast<const Asset* const*>(addr);
    return a ? ScriptValue::text(a->name) : ScriptValue();
}

ScriptValue readValue(FieldType type, void* addr) {
    switch (type) {
        case FieldType::Bool: return ScriptValue::boolean(*static_cast<bool*>(addr));
        case FieldType::Int: return ScriptValue::number(*static_cast<int*>(addr));
        case FieldType::Float: return ScriptValue::fromFloat(*static_cast<float*>(addr));
        case FieldType::String: return ScriptValue::text(*static_cast<std::string*>(addr));
        case FieldType::Vec3: return ScriptValue::text(vecText(*static_cast<eng::Vec3*>(addr)));
        case FieldType::Color: return ScriptValue::text(colorText(*static_cast<eng::Color*>(addr)));
        case FieldType::Object:
        case FieldType::Template: {
            GameObject* o = static_cast<eng::ObjectRef*>(addr)->get();
            return o ? ScriptValue::text(o->path()) : ScriptValue();
        }
        case FieldType::Component: {
            Component* c = static_cast<eng::ComponentRef*>(addr)->getComponent();
            return c ? ScriptValue::text(componentText(c)) : ScriptValue();
        }
        case FieldType::Sprite: return assetName<eng::SpriteAsset>(addr);
        case FieldType::Font: return assetName<eng::FontAsset>(addr);
        case FieldType::Clip: return assetName<eng::AudioClipAsset>(addr);
        case FieldType::Anim: return assetName<eng::AnimationClipAsset>(addr);
        case FieldType::Handler: {
            const auto& h = *static_cast<eng::Handler*>(addr);
            GameObject* o = h.target.get();
            std::string s = (o ? o->path() : std::string("null")) + ":" + h.component + "." + h.method;
            if (h.arg.kind == eng::ArgKind::Int) s += " " + std::to_string(h.arg.i);
            if (h.arg.kind == eng::ArgKind::Float) s += " " + ScriptValue::formatFloat(h.arg.f);
            if (h.arg.kind == eng::ArgKind::String) s += " " + h.arg.s;
            return ScriptValue::text(s);
        }
    }
    return {};
}

std::vector<std::string> numbersIn(std::string s) {
    if (!s.empty() && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    std::replace(s.begin(), s.end(), ',', ' ');
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool parseFloats(const std::string& value, size_t minCount, size_t maxCount, std::vector<float>& out) {
    out.clear();
    for (const std::string& n : numbersIn(value)) {
        auto v = ScriptValue::parseNumber(n);
        if (!v) return false;
        out.push_back(static_cast<float>(*v));
    }
    return out.size() >= minCount && out.size() <= maxCount;
}

bool parseHexColor(const std::string& v, eng::Color& c) {
    if (v.size() != 7 && v.size() != 9) return false;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        unsigned byte = 0;
        auto [end, ec] = std::from_chars(v.data() + 1 + i, v.data() + 3 + i, byte, 16);
        if (ec != std::errc() || end != v.data() + 3 + i) return false;
        parts[i / 2] = static_cast<float>(byte) / 255.0f;
    }
    c = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

bool parseBool(const std::string& v, bool& out) {
    if (v != "true" && v != "false") return false;
    out = v == "true";
    return true;
}

bool parseInt(const std::string& v, int& out) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return false;
    out = n;
    return true;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

bool RefResolver::isObjectStep(std::string_view s) {
    return std::find(std::begin(kObjectSteps), std::end(kObjectSteps), s) != std::end(kObjectSteps);
}

bool RefResolver::isComponentStep(std::string_view s) { return s == "enabled" || isObjectStep(s); }

Component* RefResolver::firstLive(const eng::World& world, const ComponentType& type) {
    Component* inactive = nullptr;
    for (Component* c : world.allComponents()) {
        if (c->removed() || !c->type().isA(type)) continue;
        if (c->gameObject().activeInHierarchy()) return c;
        if (!inactive) inactive = c;
    }
    return inactive;
}

bool RefResolver::locate(const RefPath& ref, Place& p, std::string& error) const {
    p = Place();
    size_t first = 0;
    switch (ref.head) {
        case RefPath::Head::Pref: p.kind = Place::Kind::Pref; p.name = ref.path; return true;
        case RefPath::Head::TimeScale: p.kind = Place::Kind::TimeScale; return true;
        case RefPath::Head::FixedDelta: p.kind = Place::Kind::FixedDelta; return true;
        case RefPath::Head::Scene: p.kind = Place::Kind::Scene; return true;
        case RefPath::Head::Frame: p.kind = Place::Kind::Frame; return true;
        case RefPath::Head::Ad: p.kind = Place::Kind::Ad; p.name = ref.path; return true;
        case RefPath::Head::AdScreen: p.kind = Place::Kind::AdScreen; return true;
        case RefPath::Head::Path:
            p.where = ref.path;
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
            const FieldInfo* f = ref.type->field(ref.steps.front());
            if (f && f->isStatic) {
                p.kind = Place::Kind::Field;
                p.field = f;
                p.addr = f->address(nullptr);
                p.where += "." + f->name;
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

bool RefResolver::step(Place& p, const std::string& s, const RefPath& ref, std::string& error) const {
    auto fail = [&](const std::string& why) {
        error = ref.written + ": " + why;
        return false;
    };
    const std::string before = p.where;
    p.where += "." + s;
    switch (p.kind) {
        case Place::Kind::Null: return true;   // nowhere stays nowhere

        case Place::Kind::Object: {
            if (isObjectStep(s)) {
                p.kind = Place::Kind::ObjectStep;
                p.name = s;
                return true;
            }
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
                p.object = &p.component->gameObject();
                p.name = s;
                return true;
            }
            return fail(p.component->type().name + " has no field \"" + s + "\"");
        }

        case Place::Kind::Field: {
            if (p.isList()) {
                if (s == "count") {
                    p.kind = Place::Kind::ListCount;
                    return true;
                }
                int index = 0;
                if (!parseInt(s, index) || index < 0) return fail(before + " is a list: .count or .N, not ." + s);
                if (static_cast<size_t>(index) >= p.field->listSize(p.addr)) {
                    p = Place::nowhere(p.where);
                    return true;
                }
                p.addr = p.field->listElement(p.addr, static_cast<size_t>(index));
                p.element = true;
                return true;
            }
            switch (p.field->type) {
                case FieldType::Object:
                case FieldType::Template:
                    if (GameObject* o = static_cast<eng::ObjectRef*>(p.addr)->get()) {
                        p = Place::of(o, before);
                        return step(p, s, ref, error);
                    }
                    p = Place::nowhere(p.where);
                    return true;
                case FieldType::Component:
                    if (Component* c = static_cast<eng::ComponentRef*>(p.addr)->getComponent()) {
                        p = Place::of(c, before);
                        return step(p, s, ref, error);
                    }
                    p = Place::nowhere(p.where);
                    return true;
                case FieldType::Vec3:
                    if (s == "x" || s == "y" || s == "z") {
                        p.kind = Place::Kind::VecPart;
                        p.part = s[0] - 'x';
                        return true;
                    }
                    return fail(before + " is a vector: .x, .y or .z, not ." + s);
                case FieldType::Color: {
                    const std::string_view parts = "rgba";
                    if (s.size() == 1 && parts.find(s[0]) != std::string_view::npos) {
                        p.kind = Place::Kind::ColorPart;
                        p.part = static_cast<int>(parts.find(s[0]));
                        return true;
                    }
                    return fail(before + " is a colour: .r, .g, .b or .a, not ." + s);
                }
                default:
                    return fail(before + " is a " + eng::fieldTypeName(p.field->type) + " and has no ." + s);
            }
        }

        default: return fail(before + " is a value and has no ." + s);
    }
}

ScriptValue RefResolver::read(const Place& p) const {
    switch (p.kind) {
        case Place::Kind::Null: return {};
        case Place::Kind::Object: return ScriptValue::text(p.object->path());
        case Place::Kind::Component: return ScriptValue::text(componentText(p.component));
        case Place::Kind::Field: {
            if (!p.isList()) return readValue(p.field->type, p.addr);
            std::string s = "[";
            size_t n = p.field->listSize(p.addr);
            for (size_t i = 0; i < n; ++i)
                s += (i ? ", " : "") + readValue(p.field->type, p.field->listElement(p.addr, i)).toText();
            return ScriptValue::text(s + "]");
        }
        case Place::Kind::ListCount: return ScriptValue::number(static_cast<double>(p.field->listSize(p.addr)));
        case Place::Kind::VecPart: {
            const auto& v = *static_cast<eng::Vec3*>(p.addr);
            return ScriptValue::fromFloat(p.part == 0 ? v.x : p.part == 1 ? v.y : v.z);
        }
        case Place::Kind::ColorPart: {
            const auto& c = *static_cast<eng::Color*>(p.addr);
            const float parts[] = {c.r, c.g, c.b, c.a};
            return ScriptValue::fromFloat(parts[p.part]);
        }
        case Place::Kind::Enabled: return ScriptValue::boolean(p.component->enabled());
        case Place::Kind::ObjectStep: {
            GameObject* o = p.object;
            const std::string& n = p.name;
            if (n == "active") return ScriptValue::boolean(o->activeInHierarchy());
            if (n == "activeSelf") return ScriptValue::boolean(o->activeSelf());
            if (n == "name") return ScriptValue::text(o->name());
            if (n == "childCount") return ScriptValue::number(o->childCount());
            if (n == "x" || n == "y" || n == "z") {
                eng::Vec3 w = o->transform().position();
                return ScriptValue::fromFloat(n == "x" ? w.x : n == "y" ? w.y : w.z);
            }
            if (n == "text") {
                auto* t = o->getComponent<eng::Text>();
                return t ? ScriptValue::text(t->text) : ScriptValue();
            }
            if (n == "fill") {
                auto* i = o->getComponent<eng::Image>();
                return i ? ScriptValue::fromFloat(i->fillAmount()) : ScriptValue();
            }
            if (n == "interactable") {
                auto* b = o->getComponent<eng::Button>();
                return b ? ScriptValue::boolean(b->interactable) : ScriptValue();
            }
            return {};
        }
        case Place::Kind::Pref: {
            const eng::PrefsStore& prefs = world_.prefs();
            if (!prefs.hasKey(p.name)) return {};
            // A key stored as text reads as the fallback whatever it is; an int reads the same both times.
            int a = prefs.getInt(p.name, 0), b = prefs.getInt(p.name, 1);
            if (a == b) return ScriptValue::number(a);
            return ScriptValue::text(prefs.getString(p.name));
        }
        case Place::Kind::TimeScale: return ScriptValue::fromFloat(world_.time().timeScale());
        case Place::Kind::FixedDelta: return ScriptValue::fromFloat(world_.time().fixedDeltaTime());
        case Place::Kind::Scene:
            return world_.activeScene().empty() ? ScriptValue() : ScriptValue::text(world_.activeScene());
        case Place::Kind::Frame: return ScriptValue::number(static_cast<double>(world_.time().frameCount()));
        case Place::Kind::Ad: {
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

bool RefResolver::get(const RefPath& ref, ScriptValue& out, std::string& error) const {
    Place p;
    if (!locate(ref, p, error)) return false;
    out = read(p);
    return true;
}

bool RefResolver::set(const RefPath& ref, const std::string& value, std::string& error) {
    Place p;
    if (!locate(ref, p, error)) return false;
    return write(p, value, ref, error);
}

bool RefResolver::write(const Place& p, const std::string& value, const RefPath& ref, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "set " + ref.written + ": " + why;
        return false;
    };
    auto needBool = [&](bool& b) { return parseBool(value, b) || fail("expected true or false, got " + inQuotes(value)); };
    auto needNumber = [&](float& f) {
        auto v = ScriptValue::parseNumber(value);
        if (!v) return fail("expected a number, got " + inQuotes(value));
        f = static_cast<float>(*v);
        return true;
    };

    switch (p.kind) {
        case Place::Kind::Null: return fail("points nowhere");
        case Place::Kind::Object:
        case Place::Kind::Component: return fail("names an object or component, not a value");
        case Place::Kind::ListCount: return fail("a list's count is read-only");
        case Place::Kind::Scene: return fail("read-only (use the load command)");
        case Place::Kind::Frame:
        case Place::Kind::Ad:
        case Place::Kind::AdScreen: return fail("read-only");
        case Place::Kind::Enabled: {
            bool b;
            if (!needBool(b)) return false;
            p.component->setEnabled(b);
            return true;
        }
        case Place::Kind::TimeScale: {
            float f;
            if (!needNumber(f)) return false;
            if (f < 0) return fail("the time scale cannot be negative");
            world_.time().setTimeScale(f);
            return true;
        }
        case Place::Kind::FixedDelta: {
            float f;
            if (!needNumber(f)) return false;
            if (f <= 0) return fail("the physics step must be longer than 0");
            world_.time().setFixedDeltaTime(f);
            return true;
        }
        case Place::Kind::Pref: {
            int i;
            if (parseInt(value, i)) world_.prefs().setInt(p.name, i);
            else world_.prefs().setString(p.name, value);
            return true;
        }
        case Place::Kind::VecPart:
        case Place::Kind::ColorPart: {
            float f;
            if (!needNumber(f)) return false;
            if (p.kind == Place::Kind::VecPart) {
                auto& v = *static_cast<eng::Vec3*>(p.addr);
                (p.part == 0 ? v.x : p.part == 1 ? v.y : v.z) = f;
            } else {
                auto& c = *static_cast<eng::Color*>(p.addr);
                float* parts[] = {&c.r, &c.g, &c.b, &c.a};
                *parts[p.part] = f;
            }
            return true;
        }
        case Place::Kind::ObjectStep: {
            GameObject* o = p.object;
            const std::string& n = p.name;
            if (n == "active" || n == "activeSelf") {
                bool b;
                if (!needBool(b)) return false;
                o->setActive(b);
                return true;
            }
            if (n == "name") {
                o->setName(value);
                return true;
            }
            if (n == "childCount") return fail("read-only");
            if (n == "x" || n == "y" || n == "z") {
                float f;
                if (!needNumber(f)) return false;
                eng::Vec3 w = o->transform().position();
                (n == "x" ? w.x : n == "y" ? w.y : w.z) = f;
                o->transform().setPosition(w);
                return true;
            }
            if (n == "text") {
                auto* t = o->getComponent<eng::Text>();
                if (!t) return fail(o->path() + " has no Text");
                t->text = value;
                return true;
            }
            if (n == "fill") {
                auto* i = o->getComponent<eng::Image>();
                if (!i) return fail(o->path() + " has no Image");
                float v;
                if (!needNumber(v)) return false;
                i->setFillAmount(v);
                return true;
            }
            if (n == "interactable") {
                auto* b = o->getComponent<eng::Button>();
                if (!b) return fail(o->path() + " has no Button");
                bool v;
                if (!needBool(v)) return false;
                b->interactable = v;
                return true;
            }
            return fail("unknown step");
        }
        case Place::Kind::Field: break;
    }

    if (p.isList()) return fail("set a list's elements one at a time (" + ref.written + ".N)");
    void* a = p.addr;
    switch (p.field->type) {
        case FieldType::Bool: return needBool(*static_cast<bool*>(a));
        case FieldType::Int: {
            int i = 0;
            if (!parseInt(value, i)) return fail("expected a whole number, got " + inQuotes(value));
            *static_cast<int*>(a) = i;
            return true;
        }
        case FieldType::Float: return needNumber(*static_cast<float*>(a));
        case FieldType::String: *static_cast<std::string*>(a) = value; return true;
        case FieldType::Vec3: {
            std::vector<float> f;
            if (!parseFloats(value, 2, 3, f)) return fail("expected a vector \"x y\" or \"x y z\", got " + inQuotes(value));
            *static_cast<eng::Vec3*>(a) = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
            return true;
        }
        case FieldType::Color: {
            eng::Color c;
            std::vector<float> f;
            if (parseHexColor(value, c)) {
            } else if (parseFloats(value, 3, 4, f)) {
                c = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
            } else {
                return fail("expected a colour \"r g b [a]\" or \"#rrggbb\", got " + inQuotes(value));
            }
            *static_cast<eng::Color*>(a) = c;
            return true;
        }
        case FieldType::Object: {
            auto& r = *static_cast<eng::ObjectRef*>(a);
            if (value == "null") {
                r = nullptr;
                return true;
            }
            GameObject* o = value.rfind('/', 0) == 0 ? world_.findByPath(value) : nullptr;
            if (!o) return fail("no object at " + inQuotes(value));
            r = o;
            return true;
        }
        case FieldType::Component: {
            auto& r = *static_cast<eng::ComponentRef*>(a);
            if (value == "null") {
                r = nullptr;
                return true;
            }
            size_t colon = value.rfind(':');
            GameObject* o = colon != std::string::npos ? world_.findByPath(value.substr(0, colon)) : nullptr;
            const ComponentType* t =
                colon != std::string::npos ? eng::TypeRegistry::instance().find(value.substr(colon + 1)) : nullptr;
            Component* c = o && t ? o->getComponent(*t) : nullptr;
            if (!c) return fail("no component at " + inQuotes(value) + " (\"/Path:Type\")");
            const ComponentType* wanted = eng::TypeRegistry::instance().find(p.field->refType);
            if (wanted && !c->type().isA(*wanted)) return fail(inQuotes(value) + " is not a " + wanted->name);
            r = c;
            return true;
        }
        default: return fail(std::string("a ") + eng::fieldTypeName(p.field->type) + " field cannot be set from a script");
    }
}

}  // namespace headless
