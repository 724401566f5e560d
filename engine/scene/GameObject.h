#pragma once
// A scene object: name, tag, its own shown flag, ordered children and components.
// activeInHierarchy is its own flag and every ancestor's. Children keep their order; a path such as
// "PopUp/Text" walks children by name.
//
// Two answers that depend on the ancestors are kept on each object and brought up to date, for the
// whole subtree, by the change that alters them, before any callback of that change runs: shown in
// the hierarchy (setActive, setParent) and the body holder (setParent, a Body attached or freed).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/memory/BlockPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {

class World;

class GameObject {
public:
    // Lists in the block pool: objects come and go with hazards, and so do their lists.
    using Children = std::vector<GameObject*, PoolAllocator<GameObject*>>;
    using Components = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string_view n) { name_.assign(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view t);
    Handle handle() const { return handle_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    // The nearest object, this one or an ancestor, that carries a Body (the player's root); nullptr
    // when there is none. Trigger volumes below it belong to that body.
    GameObject* bodyHolder() const { return bodyHolder_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;   // nullptr when out of range
    GameObject* findChild(std::string_view name) const;
    GameObject* find(std::string_view path) const;   // "A/B/C" below this object
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Moves under `parent` (nullptr = a root of the scene). keepWorldPose keeps where it is on screen.
    // Moving an object under itself or one of its descendants is a programming error: reported
    // (ENG_ASSERT), and the tree stays as it was.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    const Children& children() const { return children_; }
    std::string path() const;   // "/Root/Child" for messages

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {   // this object first, then descendants depth-first
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    Component* getComponent(const ComponentType& type) const;
    template <class T>
    T* addComponent();
    Component* addComponent(const ComponentType& type);
    const Components& components() const { return components_; }

    bool removed() const { return removed_; }
    bool isPrototype() const { return prototype_; }
    // Survives scene loads (with its children).
    void setSurvivesSceneLoad(bool on) { survives_ = on; }
    bool survivesSceneLoad() const { return survives_; }
    // The content file the object was built from ("content/scenes/3.GamePlay.json"), so that a
    // component's content error can name it; copies keep their source's. Empty when made in code.
    const std::string& contentFile() const { return contentFile_ ? *contentFile_ : noFile(); }
    void setContentFile(std::string file) { contentFile_ = std::make_shared<const std::string>(std::move(file)); }
    // The same file as `source`'s, sharing its text (a copy of a template allocates no name).
    void shareContentFile(const GameObject& source) { contentFile_ = source.contentFile_; }

private:
    friend class World;
    friend class Transform;
    friend class TriggerSystem;
    GameObject(World& world, std::string_view name);
    // Made new again for the world's next object (World keeps freed objects for reuse): every
    // member as the constructor leaves it, but the storage of its texts is kept.
    void renew(std::string_view name);
    // Frees the components and the lists' storage (to the pool), ready to wait for renew().
    void scrub();
    static const std::string& noFile();
    void propagateActivation(bool becameActive);
    // Recomputes the kept answers from the parent's, here and below, down to where nothing changes.
    void refreshHierarchy();
    // The world pose of this object changed (Transform marks it): its trigger volumes have moved.
    void worldPoseChanged();
    bool isTemplateRoot() const { return prototype_ && !parent_; }
    Component* attach(std::unique_ptr<Component> c, const ComponentType& type);

    // What the per-frame work reads (flags, the pose, the tree) comes first and together; the
    // texts and the content file, read by look-ups and messages, after it.
    World* world_;
    Handle handle_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* bodyHolder_ = nullptr;
    int bodies_ = 0;    // Body components attached here and not yet freed
    int volumes_ = 0;   // trigger volumes of the scene attached here and not yet freed
    uint32_t volumesChangedAt_ = 0;   // the trigger system's round in which they last changed
    bool removed_ = false;
    bool prototype_ = false;
    bool survives_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    Children children_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::shared_ptr<const std::string> contentFile_;   // shared by the copies of one template
    Components components_;   // last, so that its components are destroyed first
};

}  // namespace eng

#include "engine/reflect/TypeRegistry.h"

namespace eng {
template <class T>
T* GameObject::addComponent() {
    const ComponentType* type = TypeRegistry::instance().find<T>();
    if (!type) {   // a type no content names (a test's own, say) registers itself without fields
        TypeRegistry::instance().add<T>(typeid(T).name());
        type = TypeRegistry::instance().find<T>();
    }
    return static_cast<T*>(attach(type->create(), *type));
}
}  // namespace eng
