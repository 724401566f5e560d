#pragma once
// Reads and writes the values that script references name (see RefPath.h), against the live world.
// A reference that points nowhere (an empty object reference, no live component of the type, an
// index past the end of a list, a path with no object) reads as null. A step that names nothing on
// an object that does exist is an error, since no later frame can make it right.
#include <string>
#include <string_view>

#include "platform/headless/RefPath.h"
#include "platform/headless/ScriptValue.h"

namespace eng {
enum class FieldType;
class World;
class GameObject;
class Component;
struct FieldInfo;
}  // namespace eng

namespace adsandbox {
class SandboxScreen;
}

namespace headless {

class AdTally;

class RefResolver {
public:
    explicit RefResolver(eng::World& world) : world_(world) {}
    // Where the `ad.` references read (none: they read as null).
    void setAds(const AdTally* tally, const adsandbox::SandboxScreen* screen) {
        tally_ = tally;
        screen_ = screen;
    }

    bool get(const RefPath& ref, ScriptValue& out, std::string& error) const;
    // `value` as the script wrote it (already unescaped): true/false, numbers, texts, "x y z"
    // vectors, "r g b a" or "#rrggbb" colours, "/Path" objects, "/Path:Type" components, "null".
    bool set(const RefPath& ref, const std::string& value, std::string& error);

    // Steps that every object answers (active, text, x, ...), and those of a component (the
    // object's steps and enabled).
    static bool isObjectStep(std::string_view step);
    static bool isComponentStep(std::string_view step);

    // The first live component of a type: on an active object if any, else on an inactive one.
    static eng::Component* firstLive(const eng::World& world, const eng::ComponentType& type);

private:
    struct Place;
    bool locate(const RefPath& ref, Place& out, std::string& error) const;
    bool step(Place& p, const std::string& s, const RefPath& ref, std::string& error) const;
    bool stepIntoList(Place& p, const std::string& s, const std::string& before, std::string& why) const;
    bool stepIntoValue(Place& p, const std::string& s, const std::string& before, const RefPath& ref,
                       std::string& error) const;
    ScriptValue read(const Place& p) const;
    static ScriptValue readObjectStep(eng::GameObject& o, const std::string& step);
    // Each says why not, in `why`, when the value does not fit.
    bool write(const Place& p, const std::string& value, std::string& why);
    bool writeObjectStep(eng::GameObject& o, const std::string& step, const std::string& value, std::string& why);
    // Through the field kind's own reading of a script's text.
    bool parseAs(eng::FieldType type, const std::string& value, void* out, std::string& why) const;

    eng::World& world_;
    const AdTally* tally_ = nullptr;
    const adsandbox::SandboxScreen* screen_ = nullptr;
};

}  // namespace headless
