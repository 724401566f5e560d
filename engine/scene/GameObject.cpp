/*
 * Keeps the object tree and the answers that depend on ancestors, and tells the world when either
 * changes. A change runs in two steps: refreshHierarchy() first brings the flags of the whole
 * subtree up to date, then propagateActivation() delivers the enable or disable callbacks, so that
 * a callback never meets a half-updated tree. Callbacks may change the tree again, which is why
 * the walk uses indices and handles. Templates take part in the tree but get no callbacks and are
 * not listed among the scene's roots.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <new>

#include "engine/core/World.h"
#include "engine/log/Assert.h"

namespace eng {

GameObject::GameObject(World& world, std::string_view name) : world_(&world), name_(name) {}

GameObject::~GameObject() = default;

const std::string& GameObject::noFile() {
    static const std::string none;
    return none;
}

void GameObject::scrub() {
    components_.clear();   // destroys them, in order
    // clear() keeps a vector's capacity; swapping with an empty temporary gives it back to the
    // pool.
    Components().swap(components_);
    Children().swap(children_);
}

// Destroys and rebuilds the object at the same address. The two strings are moved out first so
// that their buffers outlive the destructor, then are refilled and moved back; a text that fits
// the old capacity allocates nothing.
void GameObject::renew(std::string_view name) {
    std::string keptName = std::move(name_);
    std::string keptTag = std::move(tag_);
    World& world = *world_;
    this->~GameObject();
    // Built with an empty name, since the real one goes into the kept buffer below.
    new (this) GameObject(world, std::string_view());
    keptName.assign(name);
    name_ = std::move(keptName);
    keptTag.assign(tag_);
    tag_ = std::move(keptTag);
}

void GameObject::setTag(std::string_view t) {
    if (tag_ == t) return;
    tag_.assign(t);
    world_->structureChanged();
}

void GameObject::refreshHierarchy() {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // The nearest holder wins: a Body here hides one further up from everything below.
    GameObject* holder = bodies_ > 0 ? this : parent_ ? parent_->bodyHolder_ : nullptr;
    // Children derive their answers from these two values and their own state, so when neither
    // moved the walk can stop. Showing an object under a hidden parent ends here.
    if (active == activeInHierarchy_ && holder == bodyHolder_) return;   // the subtree agrees already
    if (active != activeInHierarchy_) world_->structureChanged();
    activeInHierarchy_ = active;
    bodyHolder_ = holder;
    for (const auto& c : components_) {
        if (c->objectShown_ == active) continue;
        c->objectShown_ = active;
        world_->liveChanged(c.get());
    }
    // A volume belongs to its body holder, so a new holder matters to it even when it stays shown.
    if (volumes_ > 0) world_->volumesChanged(*this);
    for (GameObject* ch : children_) ch->refreshHierarchy();
}

void GameObject::worldPoseChanged() {
    if (volumes_ > 0) world_->volumesChanged(*this);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy_;
    activeSelf_ = on;
    world_->structureChanged();
    refreshHierarchy();
    // Callbacks follow the effective state, not the object's own flag: under a hidden parent,
    // setActive(true) delivers nothing.
    if (was != activeInHierarchy_) propagateActivation(activeInHierarchy_);
}

void GameObject::propagateActivation(bool becameActive) {
    if (prototype_ || world_->batchDepth_ > 0) return;
    // Walk by index: callbacks may add components or children while we go.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The raw pointer stays good if a callback adds a component: the list may reallocate, but
        // the component itself does not move.
        Component* c = components_[i].get();
        if (c->removed_) continue;
        if (becameActive) {
            if (!activeInHierarchy()) return;   // a callback hid us again
            world_->deliverEnable(c);
        } else {
            world_->deliverDisable(c);
        }
    }
    if (children_.empty()) return;
    // The children as they are now, by handle, on the world's scratch stack: a callback below may
    // re-parent or remove them, and the calls it sets off stack theirs above these.
    std::vector<Handle>& stack = world_->activationStack_;
    // Positions, not iterators, because nested calls may grow and reallocate the stack. With base
    // 2 and three children this call owns entries 2 to 4, and a nested call starts at 5 and
    // shrinks back to 5.
    const size_t base = stack.size();
    for (GameObject* ch : children_) stack.push_back(ch->handle_);
    const size_t end = stack.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* ch = world_->resolve(stack[i]);
        // Skips a child that has gone or moved elsewhere, and one hidden by its own flag, whose
        // effective state did not change with this object's.
        if (ch && ch->parent_ == this && ch->activeSelf_ && !ch->removed_) ch->propagateActivation(becameActive);
    }
    stack.resize(base);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

GameObject* GameObject::findChild(std::string_view n) const {
    for (GameObject* c : children_)
        if (c->name_ == n) return c;
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts are passed over, so "/A//B" finds the same as "A/B", and an empty path gives
        // this object.
        if (!part.empty()) cur = cur->findChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

// Every object sits in its parent's children or among the scene's roots, except a template's root,
// which has no siblings.
int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) return static_cast<int>(it - list.begin());
    ENG_ASSERT(isTemplateRoot(), "an object is missing from its parent's children");
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) {
        ENG_ASSERT(isTemplateRoot(), "an object is missing from its parent's children");
        return;
    }
    list.erase(it);
    world_->structureChanged();
    // Clamped against the list without this object: among four siblings the highest index is 3, so
    // 10 puts it last and -1 first.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::setParent(GameObject* p, bool keepWorldPose) {
    if (p == parent_) return;
    // Under itself or its own descendant the tree would become a loop: refuse, and leave it as it is.
    for (GameObject* a = p; a; a = a->parent_)
        if (!ENG_ASSERT(a != this, ("cannot move " + path() + " under " + p->path() + ", itself or below it").c_str()))
            return;
    // Read before the parent changes, as the world pose is worked out through it.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    bool was = activeInHierarchy_;
    world_->structureChanged();
    auto& oldList = parent_ ? parent_->children_ : world_->roots_;
    // A template's root is in no list, so there is nothing to take it out of.
    if (!prototype_ || parent_) oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
        // A scene object placed under a template becomes part of the template.
        if (p->prototype_ && !prototype_) world_->markPrototype(this);
    } else if (!prototype_) {
        world_->roots_.push_back(this);
    }
    transform_.parentChanged();
    refreshHierarchy();
    // Set only once the new parent is in force, so that the local pose comes out relative to it.
    if (keepWorldPose) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    bool now = activeInHierarchy_;
    // Last, so that callbacks find the object linked, refreshed and in its final pose.
    if (was != now) propagateActivation(now);
}

std::string GameObject::path() const {
    std::string out;
    // Builds from the leaf up, putting each name in front: "/Text", then "/PopUp/Text".
    for (const GameObject* o = this; o; o = o->parent_) out = "/" + o->name_ + out;
    return out;
}

Component* GameObject::getComponent(const ComponentType& type) const {
    for (const auto& c : components_)
        if (c->type_->isA(type)) return c.get();
    return nullptr;
}

Component* GameObject::addComponent(const ComponentType& type) { return attach(type.create(), type); }

Component* GameObject::attach(std::unique_ptr<Component> c, const ComponentType& type) {
    Component* raw = c.get();
    // These links must be set before the component is registered or called, since its own methods
    // reach the world and object through them.
    raw->object_ = this;
    raw->world_ = world_;
    raw->type_ = &type;
    // Copied here because refreshHierarchy() touches components only when an answer changes.
    raw->objectShown_ = activeInHierarchy_;
    components_.push_back(std::move(c));
    world_->registerComponent(raw);
    // Neither a template's component nor one added during a batch is enabled here.
    if (!prototype_ && world_->batchDepth_ == 0 && activeInHierarchy()) world_->deliverEnable(raw);
    return raw;
}

}  // namespace eng
