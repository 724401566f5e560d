#pragma once
// A unit of game code attached to an object. The world calls, in this order of life:
//   onContentLoaded  once, when a scene load or a copy has made it, whether shown or not
//   awake       once, when its object is first active in the hierarchy (even if disabled)
//   onEnable    each time it becomes enabled while its object is active in the hierarchy
//   start       once, before its first fixed step or frame update (only while active and enabled)
//   fixedUpdate every physics step          update      every frame
//   lateUpdate  after all of a frame's updates
//   onTriggerEnter  when a trigger contact begins (delivered after the step that found it)
//   onApplicationPause  when the app goes to the background and comes back
//   onDisable   when it stops being enabled and active   onDestroy  when removed (if it was awoken)
// Components created during a pass join the next pass; removed ones are skipped at once and freed
// at the end of the frame.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/memory/BlockPool.h"
#include "engine/scene/Handle.h"

namespace eng {

class GameObject;
class World;
class Transform;
class ComponentType;
class Collider;

// The engine's own kinds of component, a bit each, set by the kind's constructor: a look-up by one
// of these types (drawing, hit tests and animation do them every frame) tests a bit instead of
// casting. A class with a bit says so with `KindClass` (itself) and `kKind`.
struct ComponentKind {
    static constexpr uint32_t Volume = 1u << 0;
    static constexpr uint32_t Body = 1u << 1;
    static constexpr uint32_t Widget = 1u << 2;
    static constexpr uint32_t Canvas = 1u << 3;
    static constexpr uint32_t Button = 1u << 4;
    static constexpr uint32_t PagedList = 1u << 5;
    static constexpr uint32_t Image = 1u << 6;
    static constexpr uint32_t Text = 1u << 7;
    static constexpr uint32_t SpriteRenderer = 1u << 8;
    static constexpr uint32_t ParticleEffect = 1u << 9;
    static constexpr uint32_t Animator = 1u << 10;
};

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Every component lives in the block pool, so that making and removing them in play (the
    // copies of hazard templates) allocates nothing once warm.
    static void* operator new(std::size_t bytes) { return BlockPool::take(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::give(p, bytes); }

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ComponentType& type() const { return *type_; }
    Handle handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, not removed, and its object shown in the hierarchy (a copy of the object's flag that
    // the object keeps up to date, so the passes read it without going to the object).
    bool isActiveAndEnabled() const { return enabled_ && !removed_ && objectShown_; }
    bool removed() const { return removed_; }
    // A trigger volume (Collider) or a body marker (Body).
    bool isVolume() const { return kinds_ & ComponentKind::Volume; }
    bool isBodyMarker() const { return kinds_ & ComponentKind::Body; }
    uint32_t kinds() const { return kinds_; }
    // The order in which the world listed it, which is creation order; 0 for a template's
    // components, which the world does not list.
    uint64_t serial() const { return serial_; }

    // Runs a registered method of this component once after `delay` seconds of game time, if the
    // component still exists then. An unknown method name is reported and nothing is scheduled.
    void invoke(std::string_view method, float delay);
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

protected:
    Component() = default;
    uint32_t kinds_ = 0;   // ComponentKind bits, set by the engine's kinds in their constructors

public:
    // Once for each component that a scene load or a copy creates, shown or hidden, when every
    // reference of the batch is in place and before any creation callback. The place for a content
    // check of a component whose object starts hidden (awake waits until it is first shown).
    virtual void onContentLoaded() {}
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void onApplicationPause(bool paused) { (void)paused; }
    // Not a callback of life: called on the stand-in copies that World::reserveCopies makes and
    // frees at once, so that storage a component takes once it runs (a particle pool) is taken
    // here and waits in the block pool for the real copies.
    virtual void reserveStorage() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* object_ = nullptr;
    World* world_ = nullptr;   // the object's, kept here: a callback that only reads the clock need not go to the object
    const ComponentType* type_ = nullptr;
    Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;   // onEnable delivered and onDisable not yet
    bool removed_ = false;
    bool objectShown_ = false;   // == object_->activeInHierarchy()
    uint64_t serial_ = 0;   // the order in which the world listed it (creation order); 0: not listed
};

// `c` as a T, or nullptr: a test of the kind bit for the engine's kinds, a dynamic_cast otherwise.
template <class T>
concept HasKindBit = requires {
    { T::kKind } -> std::convertible_to<uint32_t>;
} && std::is_same_v<typename T::KindClass, T>;

template <class T>
T* componentAs(Component* c) {
    if constexpr (HasKindBit<T>)
        return c && (c->kinds() & T::kKind) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
template <class T>
const T* componentAs(const Component* c) {
    return componentAs<T>(const_cast<Component*>(c));
}

}  // namespace eng
