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
#include <string>

#include "engine/scene/Handle.h"

namespace eng {

class GameObject;
class World;
class Transform;
class ComponentType;
class Collider;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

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
    // A trigger volume (Collider) or a body marker (Body): they say so themselves, so that the world
    // tells them apart without a cast.
    bool isVolume() const { return volume_; }
    bool isBodyMarker() const { return bodyMarker_; }
    // The order in which the world listed it, which is creation order; 0 for a template's
    // components, which the world does not list.
    uint64_t serial() const { return serial_; }

    // Runs a registered method of this component once after `delay` seconds of game time, if the
    // component still exists then. An unknown method name is reported and nothing is scheduled.
    void invoke(const std::string& method, float delay);
    void cancelInvoke(const std::string& method);
    bool isInvoking(const std::string& method) const;

protected:
    Component() = default;
    bool volume_ = false;
    bool bodyMarker_ = false;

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

private:
    friend class World;
    friend class GameObject;
    GameObject* object_ = nullptr;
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

}  // namespace eng
