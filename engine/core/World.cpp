#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>

#include "engine/anim/Animator.h"
#include "engine/content/fields/FieldKind.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

World* gCurrent = nullptr;
// Generations are unique across every world of the process, so a handle never resolves in a
// world it did not come from.
std::atomic<uint32_t> gNextGeneration{1};

uint32_t nextGeneration() {
    uint32_t g = gNextGeneration.fetch_add(1);
    if (g == 0) g = gNextGeneration.fetch_add(1);
    return g;
}

// What a world has before a platform is attached: offline, silent, no pulses.
class DetachedDevice : public Device {
public:
    bool internetReachable() override { return false; }
    std::string appVersion() override { return "0.0.0"; }
    void openUrl(const std::string& url) override { Log::info("open url (no platform): " + url); }
};
class DetachedHaptics : public Haptics {
public:
    void play(HapticPreset) override {}
};
class DetachedAudio : public AudioOutput {
public:
    void start(int, const AudioClipAsset&, float, bool) override {}
    void setVolume(int, float) override {}
    void stop(int) override {}
    void setMuted(bool) override {}
};

}  // namespace

const char* hapticPresetName(HapticPreset p) {
    switch (p) {
        case HapticPreset::RigidImpact: return "rigid";
        case HapticPreset::Selection: return "selection";
        case HapticPreset::LightImpact: return "light";
        case HapticPreset::MediumImpact: return "medium";
        case HapticPreset::SoftImpact: return "soft";
    }
    return "?";
}

World::World()
    : ownDevice_(std::make_unique<DetachedDevice>()),
      ownHaptics_(std::make_unique<DetachedHaptics>()),
      ownAudio_(std::make_unique<DetachedAudio>()),
      ownPrefs_(std::make_unique<PrefsStore>(std::filesystem::path())),
      device_(ownDevice_.get()),
      haptics_(ownHaptics_.get()),
      audio_(ownAudio_.get()),
      prefs_(ownPrefs_.get()),
      triggers_(std::make_unique<TriggerSystem>()),
      ui_(std::make_unique<UiSystem>()) {
    input_.setPointerTarget(ui_.get());
    previous_ = gCurrent;
    gCurrent = this;
    objects_.push_back({});     // slot 0 is never used: index 0 with generation 0 is the empty handle
    compSlots_.push_back({});
}

World::~World() {
    // Tear down quietly: no callbacks run while the world itself goes away.
    roots_.clear();
    components_.clear();
    objects_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

World* World::current() { return gCurrent; }

void World::setDevice(Device* d) { device_ = d ? d : ownDevice_.get(); }
void World::setHaptics(Haptics* h) { haptics_ = h ? h : ownHaptics_.get(); }
void World::setAudioOutput(AudioOutput* a) { audio_ = a ? a : ownAudio_.get(); }
void World::setPrefs(PrefsStore* p) { prefs_ = p ? p : ownPrefs_.get(); }

// ---------------------------------------------------------------- objects

Handle World::allocObject(std::unique_ptr<GameObject> obj) {
    uint32_t index;
    if (!freeObjectSlots_.empty()) {
        index = freeObjectSlots_.back();
        freeObjectSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        objects_.push_back({});
    }
    Handle h{index, nextGeneration()};
    obj->handle_ = h;
    objects_[index] = {std::move(obj), h.generation};
    return h;
}

Handle World::allocComponent(Component* c) {
    uint32_t index;
    if (!freeCompSlots_.empty()) {
        index = freeCompSlots_.back();
        freeCompSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(compSlots_.size());
        compSlots_.push_back({});
    }
    Handle h{index, nextGeneration()};
    compSlots_[index] = {c, h.generation};
    return h;
}

GameObject* World::resolve(Handle h) const {
    if (h.generation == 0 || h.index >= objects_.size()) return nullptr;
    const ObjSlot& s = objects_[h.index];
    return s.generation == h.generation ? s.obj.get() : nullptr;
}

Component* World::resolveComponent(Handle h) const {
    if (h.generation == 0 || h.index >= compSlots_.size()) return nullptr;
    const CompSlot& s = compSlots_[h.index];
    return s.generation == h.generation ? s.comp : nullptr;
}

GameObject* World::createObject(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    allocObject(std::move(obj));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->prototype_ = parent->prototype_;
    } else {
        roots_.push_back(raw);
    }
    if (batchDepth_ > 0) batchRoots_.push_back(raw);
    return raw;
}

GameObject* World::createPrototype(std::string name) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    raw->prototype_ = true;
    allocObject(std::move(obj));
    return raw;
}

void World::markPrototype(GameObject* root) {
    if (!root->parent_) roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end());
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->prototype_ = true;
        for (auto& c : o->components_) delist(c.get());
        for (GameObject* ch : o->children_) stack.push_back(ch);
    }
}

void World::registerComponent(Component* c) {
    c->handle_ = allocComponent(c);
    if (!c->object_->prototype_) enlist(c);
}

void World::enlist(Component* c) {
    components_.push_back(c);
    if (auto* col = dynamic_cast<Collider*>(c)) colliders_.push_back(col);
    if (auto* a = dynamic_cast<Animator*>(c)) animators_.push_back(a);
}

void World::delist(Component* c) {
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
    unstarted_.erase(std::remove(unstarted_.begin(), unstarted_.end(), c), unstarted_.end());
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), dynamic_cast<Collider*>(c)), colliders_.end());
    animators_.erase(std::remove(animators_.begin(), animators_.end(), dynamic_cast<Animator*>(c)), animators_.end());
}

void World::deliverEnable(Component* c) {
    GameObject* o = c->object_;
    if (c->removed_ || o->prototype_ || batchDepth_ > 0 || !o->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && !c->removed_ && o->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->onEnable();
        if (!c->started_) unstarted_.push_back(c);
    }
}

void World::deliverDisable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->onDisable();
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<GameObject*> created;
    created.swap(batchRoots_);
    std::vector<Handle> handles;
    handles.reserve(created.size());
    for (GameObject* o : created) handles.push_back(o->handle_);
    for (Handle h : handles) {
        GameObject* o = resolve(h);
        if (!o || o->removed_ || o->prototype_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (!o->components_[i]->removed_) o->components_[i]->onContentLoaded();
    }
    for (Handle h : handles) {
        GameObject* o = resolve(h);
        if (!o || o->removed_ || o->prototype_ || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) deliverEnable(o->components_[i].get());
    }
}

void World::activateTree(GameObject* root) {
    if (root->prototype_ || !root->activeInHierarchy()) return;
    root->propagateActivation(true);
}

GameObject* World::cloneTree(GameObject* src, GameObject* parent, std::map<GameObject*, GameObject*>& objMap,
                             std::map<Component*, Component*>& compMap) {
    GameObject* copy = createObject(src->name_, parent);
    copy->prototype_ = parent ? parent->prototype_ : false;
    copy->tag_ = src->tag_;
    copy->contentFile_ = src->contentFile_;
    copy->activeSelf_ = src->activeSelf_;
    copy->transform_.setLocalPosition(src->transform_.localPosition());
    copy->transform_.setLocalRotation(src->transform_.localRotation());
    copy->transform_.setLocalScale(src->transform_.localScale());
    objMap[src] = copy;
    for (const auto& c : src->components_) {
        if (c->removed_) continue;
        const ComponentType& type = *c->type_;
        Component* nc = copy->attach(type.create(), type);
        nc->enabled_ = c->enabled_;
        for (const ComponentType* t = &type; t; t = t->base)
            for (const FieldInfo& f : t->fields)
                if (f.isPublic && !f.isStatic) f.copy(f.address(nc), f.address(c.get()));
        compMap[c.get()] = nc;
    }
    for (GameObject* ch : src->children_)
        if (!ch->removed_) cloneTree(ch, copy, objMap, compMap);
    return copy;
}

void World::remapReferences(const std::map<GameObject*, GameObject*>& objMap,
                            const std::map<Component*, Component*>& compMap) {
    const CopyMap copies{objMap, compMap};
    for (const auto& entry : compMap) {
        Component* copy = entry.second;
        for (const ComponentType* t = &copy->type(); t; t = t->base)
            for (const FieldInfo& f : t->fields) {
                auto remap = fieldKind(f.type).remap;
                if (f.isStatic || !f.isPublic || !remap) continue;
                void* addr = f.address(copy);
                if (f.isList) {
                    size_t n = f.listSize(addr);
                    for (size_t i = 0; i < n; ++i) remap(f.listElement(addr, i), copies);
                } else {
                    remap(addr, copies);
                }
            }
    }
}

GameObject* World::instantiate(GameObject* source, GameObject* parent) {
    if (!source) return nullptr;
    beginBatch();
    std::map<GameObject*, GameObject*> objMap;
    std::map<Component*, Component*> compMap;
    GameObject* copy = cloneTree(source, parent, objMap, compMap);
    remapReferences(objMap, compMap);
    endBatch();
    return copy;
}

void World::destroy(GameObject* obj, float delay) {
    if (!obj || obj->removed_) return;
    if (delay > 0) {
        delayedRemovals_.push_back({time_.gameTime_ + delay, obj->handle_});
        return;
    }
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->removed_ = true;
        for (auto& c : o->components_) c->removed_ = true;
        for (GameObject* ch : o->children_) stack.push_back(ch);
    }
    pendingRemoval_.push_back(obj);
}

void World::destroy(Component* c) {
    if (!c || c->removed_) return;
    c->removed_ = true;
    removalDirty_ = true;
}

void World::freeObject(GameObject* obj) {
    for (GameObject* ch : obj->children_) freeObject(ch);
    obj->children_.clear();
    for (auto& c : obj->components_) {
        compSlots_[c->handle_.index] = {};
        freeCompSlots_.push_back(c->handle_.index);
        dead_.insert(c.get());
    }
    uint32_t index = obj->handle_.index;
    freeObjectSlots_.push_back(index);
    // Kept until the end of the flush: the pass lists still hold its components until they are
    // compacted, and later disable and destroy callbacks of the same flush walk those lists.
    graveyard_.push_back(std::move(objects_[index].obj));
    objects_[index] = {};
}

void World::removeNow(GameObject* obj) {
    // Callbacks first, for the whole subtree, while everything can still be reached.
    std::vector<Handle> order;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o->handle_);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    for (Handle h : order)
        if (GameObject* o = resolve(h))
            for (size_t i = 0; i < o->components_.size(); ++i) deliverDisable(o->components_[i].get());
    for (Handle h : order)
        if (GameObject* o = resolve(h))
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->onDestroy();
                }
            }
    obj = resolve(order.front());
    if (!obj) return;
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
    obj->parent_ = nullptr;
    freeObject(obj);
}

void World::flushRemovals() {
    bool any = removalDirty_ || !pendingRemoval_.empty();
    // Lone components removed from live objects.
    if (removalDirty_) {
        removalDirty_ = false;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c->removed_ || c->object_->removed_) continue;
            deliverDisable(c);
            if (c->awoken_) {
                c->awoken_ = false;
                c->onDestroy();
            }
        }
    }
    // Whole objects; a destroy callback may remove more, so go until none is left.
    for (int guard = 0; !pendingRemoval_.empty() && guard < 64; ++guard) {
        std::vector<GameObject*> batch;
        batch.swap(pendingRemoval_);
        std::vector<Handle> hs;
        for (GameObject* o : batch) hs.push_back(o->handle_);
        for (Handle h : hs)
            if (GameObject* o = resolve(h)) removeNow(o);
    }
    if (!any) return;
    // Free the lone components and compact the pass list.
    for (auto& slot : objects_) {
        if (!slot.obj) continue;
        auto& comps = slot.obj->components_;
        for (auto it = comps.begin(); it != comps.end();) {
            if ((*it)->removed_) {
                compSlots_[(*it)->handle_.index] = {};
                freeCompSlots_.push_back((*it)->handle_.index);
                dead_.insert(it->get());
                it = comps.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Freed components are only compared by address here, never touched.
    auto isDead = [this](auto* c) { return dead_.count(static_cast<Component*>(c)) > 0; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), isDead), components_.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), isDead), unstarted_.end());
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), isDead), colliders_.end());
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), isDead), animators_.end());
    dead_.clear();
    graveyard_.clear();   // destroys the removed objects and their components
}

// ---------------------------------------------------------------- look-ups

Component* World::findComponent(const ComponentType& type, bool includeInactive) const {
    for (Component* c : components_)
        if (c->type_->isA(type) && c->object_->activeInHierarchy()) return c;
    if (includeInactive)
        for (Component* c : components_)
            if (c->type_->isA(type)) return c;
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf_) continue;
        if (o->tag_ == tag) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

GameObject* World::find(std::string_view name) const {
    if (!name.empty() && name.front() == '/') {
        GameObject* o = findByPath(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf_) continue;
        if (o->name_ == name) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

GameObject* World::findByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* r : roots_)
        if (r->name_ == rootName) {
            if (slash == std::string_view::npos) return r;
            if (GameObject* o = r->find(path.substr(slash + 1))) return o;
        }
    return nullptr;
}

std::vector<GameObject*> World::roots() const { return roots_; }

// ---------------------------------------------------------------- delayed calls and routines

bool World::invoke(Component* target, const std::string& method, float delay) {
    if (!target) return false;
    if (!target->type_->method(method)) {
        Log::error("delayed call: " + target->type_->name + " has no method \"" + method + "\" (on " +
                   target->object_->path() + ")");
        return false;
    }
    Delayed d{time_.gameTime_ + std::max(0.0f, delay), delayedSeq_++, target->handle_, method};
    auto pos = std::upper_bound(delayed_.begin(), delayed_.end(), d, [](const Delayed& a, const Delayed& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    delayed_.insert(pos, std::move(d));
    return true;
}

void World::cancelInvoke(Component* target, const std::string& method) {
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [&](const Delayed& d) {
                                      return d.target == target->handle_ && (method.empty() || d.method == method);
                                  }),
                   delayed_.end());
}

bool World::isInvoking(const Component* target, const std::string& method) const {
    for (const Delayed& d : delayed_)
        if (d.target == target->handle_ && (method.empty() || d.method == method)) return true;
    return false;
}

void World::startRoutine(Component* owner, Routine routine) {
    if (!owner || routine.empty()) return;
    routines_.push_back({owner->handle_, std::move(routine), 0, time_.gameTime_});
}

void World::stopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner->handle_) r.owner = Handle{};
}

void World::runTimers() {
    // Delayed calls due by now, in due order; calls scheduled while running wait for their time
    // (a zero delay runs in this same stage, up to the per-frame cap).
    int ran = 0;
    while (!delayed_.empty() && delayed_.front().due <= time_.gameTime_ + 1e-9) {
        if (++ran > kMaxDelayedCallsPerFrame) {
            Log::error("delayed calls: more than " + std::to_string(kMaxDelayedCallsPerFrame) +
                       " fell due in one frame (\"" + delayed_.front().method + "\"); the rest wait a frame");
            break;
        }
        Delayed d = std::move(delayed_.front());
        delayed_.erase(delayed_.begin());
        Component* c = resolveComponent(d.target);
        if (!c || c->removed_) continue;
        if (const MethodInfo* m = c->type_->method(d.method)) m->call(c, MethodArg{});
    }
    // Removals after a delay.
    for (size_t i = 0; i < delayedRemovals_.size();) {
        if (delayedRemovals_[i].due <= time_.gameTime_ + 1e-9) {
            Handle h = delayedRemovals_[i].object;
            delayedRemovals_.erase(delayedRemovals_.begin() + static_cast<long>(i));
            destroy(resolve(h));
        } else {
            ++i;
        }
    }
    // Waiting routines.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Component* c = resolveComponent(routines_[i].owner);
        if (!c || c->removed_) {
            routines_[i].owner = Handle{};
            continue;
        }
        while (routines_[i].next < routines_[i].routine.steps_.size() &&
               routines_[i].resumeAt <= time_.gameTime_ + 1e-9) {
            auto step = routines_[i].routine.steps_[routines_[i].next++];
            if (step.action) {
                step.action();   // may start more routines: index-based access stays valid
            } else {
                routines_[i].resumeAt = time_.gameTime_ + step.wait;
            }
        }
        if (routines_[i].next >= routines_[i].routine.steps_.size() &&
            routines_[i].resumeAt <= time_.gameTime_ + 1e-9)
            routines_[i].owner = Handle{};
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) {
                        return r.owner.empty();
                    }),
                    routines_.end());
}

// ---------------------------------------------------------------- frame

void World::runStarts() {
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->started_ || c->removed_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                    [](Component* c) { return c->started_ || !c->isActiveAndEnabled(); }),
                     unstarted_.end());
}

void World::fixedStep() {
    inFixedStep_ = true;
    float frameDelta = time_.deltaTime_;
    time_.deltaTime_ = time_.fixedDelta_;
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
    }
    triggers_->step(*this);
    time_.deltaTime_ = frameDelta;
    inFixedStep_ = false;
}

void World::runAnimation() {
    size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (a->isActiveAndEnabled()) a->advance(time_.deltaTime_);
    }
}

void World::frame(double realDelta) {
    ++time_.frame_;
    time_.realDelta_ = static_cast<float>(realDelta);
    time_.realTime_ += realDelta;
    time_.deltaTime_ = static_cast<float>(realDelta * time_.timeScale_);
    time_.gameTime_ += time_.deltaTime_;

    mainThread_.drain();

    runStarts();
    time_.accumulator_ += time_.deltaTime_;
    int steps = 0;
    // A small tolerance keeps float rounding from dropping the one step of a 1/60 s frame.
    const double eps = time_.fixedDelta_ * 1e-3;
    while (time_.accumulator_ + eps >= time_.fixedDelta_ && steps < Time::kMaxStepsPerFrame) {
        time_.accumulator_ -= time_.fixedDelta_;
        fixedStep();
        ++steps;
    }
    if (steps == Time::kMaxStepsPerFrame) time_.accumulator_ = std::min<double>(time_.accumulator_, time_.fixedDelta_);
    if (time_.accumulator_ < 0) time_.accumulator_ = 0;

    input_.process(*this);

    runStarts();
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->update();
    }

    runTimers();
    runAnimation();

    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }

    if (drawHook) drawHook();

    flushRemovals();

    if (!pendingScene_.empty()) {
        std::string scene;
        scene.swap(pendingScene_);
        loadSceneNow(scene);
    }
    prefs_->tick(realDelta);
}

// ---------------------------------------------------------------- scenes

void World::requestSceneLoad(const std::string& name) { pendingScene_ = name; }

void World::requestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("scene load: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildList_[buildIndex];
}

int World::activeSceneIndex() const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == activeScene_) return static_cast<int>(i);
    return -1;
}

void World::clearScene() {
    for (GameObject* r : std::vector<GameObject*>(roots_))
        if (!r->survives_) destroy(r);
    flushRemovals();
    delayedRemovals_.erase(std::remove_if(delayedRemovals_.begin(), delayedRemovals_.end(),
                                          [this](const DelayedRemoval& d) { return !resolve(d.object); }),
                           delayedRemovals_.end());
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [this](const Delayed& d) { return !resolveComponent(d.target); }),
                   delayed_.end());
}

bool World::loadSceneNow(const std::string& name) {
    if (!sceneBuilder_) {
        Log::error("scene load: no content loader for \"" + name + "\"");
        sceneLoadFailed_ = true;
        return false;
    }
    prefs_->flush();
    clearScene();
    input_.setSelected(nullptr);
    activeScene_ = name;
    const long errorsBefore = contentErrors_;
    beginBatch();
    bool ok = sceneBuilder_(*this, name);
    endBatch();   // creation callbacks run here and may report content errors
    if (!ok || contentErrors_ != errorsBefore) {
        sceneLoadFailed_ = true;
        return false;
    }
    if (onSceneLoaded) onSceneLoaded(name);
    return true;
}

void World::failSceneLoad(const std::string& line) {
    Log::error(line);
    ++contentErrors_;
    sceneLoadFailed_ = true;
}

void World::setInBackground(bool background) {
    if (background_ == background) return;
    background_ = background;
    if (background) prefs_->flush();
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->isActiveAndEnabled()) c->onApplicationPause(background);
    }
}

}  // namespace eng
