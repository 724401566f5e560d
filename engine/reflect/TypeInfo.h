#pragma once
// What a component type shows to content, to buttons, animation events and delayed calls, and to
// the headless driver: its registered fields (public ones settable from content, private ones
// readable by tools) and its methods callable by name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/PassMask.h"
#include "engine/scene/Refs.h"

namespace eng {

class Component;
class GameObject;

// What each kind means to content, tools and copies is in engine/content/fields/FieldKind.h.
enum class FieldType { Bool, Int, Float, String, Vec3, Color, Object, Template, Component, Sprite, Font, Clip, Anim, Handler };

struct Handler;

template <class T>
struct FieldTraits;
template <> struct FieldTraits<bool> { static constexpr FieldType type = FieldType::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldType type = FieldType::Int; };
template <> struct FieldTraits<float> { static constexpr FieldType type = FieldType::Float; };
template <> struct FieldTraits<std::string> { static constexpr FieldType type = FieldType::String; };
template <> struct FieldTraits<Vec3> { static constexpr FieldType type = FieldType::Vec3; };
template <> struct FieldTraits<Color> { static constexpr FieldType type = FieldType::Color; };
template <> struct FieldTraits<ObjectRef> { static constexpr FieldType type = FieldType::Object; };
template <> struct FieldTraits<TemplateRef> { static constexpr FieldType type = FieldType::Template; };
template <> struct FieldTraits<const SpriteAsset*> { static constexpr FieldType type = FieldType::Sprite; };
template <> struct FieldTraits<const FontAsset*> { static constexpr FieldType type = FieldType::Font; };
template <> struct FieldTraits<const AudioClipAsset*> { static constexpr FieldType type = FieldType::Clip; };
template <> struct FieldTraits<const AnimationClipAsset*> { static constexpr FieldType type = FieldType::Anim; };
template <> struct FieldTraits<Handler> { static constexpr FieldType type = FieldType::Handler; };
template <class T> struct FieldTraits<Ref<T>> {
    static constexpr FieldType type = FieldType::Component;
};

struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Int;
    bool isList = false;
    bool isPublic = true;
    bool isStatic = false;
    std::type_index refType = typeid(void);   // the component type of a Component field
    // What content may write in a number field (int, float, vector, or a list of them); see FieldRange.
    std::optional<FieldRange> range;
    // Address of the value (a single value, or the std::vector of a list). Static fields ignore the argument.
    std::function<void*(Component*)> address;
    std::function<void(void* dst, const void* src)> copy;   // whole value (or whole list)
    // List access; for Component lists an element's address is that of its ComponentRef base.
    std::function<size_t(void*)> listSize;
    std::function<void(void*, size_t)> listResize;
    std::function<void*(void*, size_t)> listElement;
};

enum class ArgKind { None, Int, Float, String };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    std::string s;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component*, const MethodArg&)> call;
};

class ComponentType {
public:
    std::string name;
    std::type_index cppType = typeid(void);
    const ComponentType* base = nullptr;   // set for types registered with a registered base (colliders)
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    unsigned passes = kAllPasses;   // the per-frame callbacks it overrides (PassMask.h)

    const FieldInfo* field(std::string_view n) const;     // own or inherited
    const MethodInfo* method(std::string_view n) const;   // own or inherited
    bool isA(const ComponentType& other) const;
};

}  // namespace eng
