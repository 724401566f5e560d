#pragma once
// Weak references to objects and components, as the game's fields hold them. They resolve through
// the live world; after the target is removed (at the end of the frame of its removal) they read as
// empty. Handles are unique across worlds, so a reference kept from an earlier world is empty too.
#include <vector>

#include "engine/scene/Handle.h"

namespace eng {

class GameObject;
class Component;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* obj);   // NOLINT: implicit on purpose, assignment from a pointer reads naturally
    ObjectRef(std::nullptr_t) {}

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    const Handle& handle() const { return handle_; }

private:
    Handle handle_;
};

// An object template: the root of a prototype tree that `World::instantiate` copies.
class TemplateRef : public ObjectRef {
public:
    using ObjectRef::ObjectRef;
    // Adds to `roots` the templates that `c`'s fields refer to, each once.
    static void collect(Component& c, std::vector<GameObject*>& roots);
};

class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(Component* c);   // NOLINT
    ComponentRef(std::nullptr_t) {}
    Component* getComponent() const;
    explicit operator bool() const { return getComponent() != nullptr; }
    const Handle& handle() const { return handle_; }

private:
    Handle handle_;
};

template <class T>
class Ref : public ComponentRef {
public:
    Ref() = default;
    Ref(T* c) : ComponentRef(c) {}   // NOLINT
    Ref(std::nullptr_t) {}
    T* get() const { return static_cast<T*>(getComponent()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
};

}  // namespace eng
