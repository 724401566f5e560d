#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>

#include "engine/anim/Animator.h"
#include "engine/log/Assert.h"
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

// The first object, depth first in child order, that matches; a hidden object hides its subtree.
template <class Match>
GameObject* firstShown(const std::vector<GameObject*>& roots, Match match) {
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue;
        if (match(*o)) return o;
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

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
    if (!ENG_ASSERT(batchDepth_ > 0, "endBatch without a beginBatch")) return;
    if (--batchDepth_ > 0) return;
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

GameObject* World::instantiate(GameObject* source, GameObject* parent) {
    return source ? cloner_.clone(*source, parent) : nullptr;
}

void World::destroy(GameObject* obj, float delay) {
    if (!obj || obj->removed_) return;
    if (delay > 0) {
        scheduler_.removeLater(obj, delay);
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
    // Only a removal flush frees objects, and this one is still running.
    obj = resolve(order.front());
    if (!ENG_ASSERT(obj, "an object was freed during its own removal callbacks (a flush inside a flush)")) return;
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
    obj->parent_ = nullptr;
    freeObject(obj);
}

void World::flushRemovals() {
    const bool any = removalDirty_ || !pendingRemoval_.empty();
    if (removalDirty_) {
        removalDirty_ = false;
        endLoneComponents();
    }
    removePendingObjects();
    if (any) freeRemoved();
}

void World::endLoneComponents() {
    // Components removed from objects that stay.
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

void World::removePendingObjects() {
    // A destroy callback may remove more, so go until none is left, or give up on a chain of
    // callbacks that never ends (what is left waits for the next flush).
    for (int round = 0; !pendingRemoval_.empty() && round < kMaxRemovalRounds; ++round) {
        std::vector<GameObject*> batch;
        batch.swap(pendingRemoval_);
        std::vector<Handle> hs;
        for (GameObject* o : batch) hs.push_back(o->handle_);
        for (Handle h : hs)
            if (GameObject* o = resolve(h)) removeNow(o);
    }
    ENG_ASSERT(pendingRemoval_.empty(),
               "removals did not settle: destroy callbacks kept removing more objects for kMaxRemovalRounds rounds");
}

void World::freeRemoved() {
    // Free the lone components and compact the pass lists. Objects still waiting for removal (a
    // flush that gave up) keep theirs, so that their callbacks run when the object goes.
    for (auto& slot : objects_) {
        if (!slot.obj || slot.obj->removed_) continue;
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
    return firstShown(roots_, [&](const GameObject& o) { return o.tag() == tag; });
}

GameObject* World::find(std::string_view name) const {
    if (!name.empty() && name.front() == '/') {
        GameObject* o = findByPath(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    return firstShown(roots_, [&](const GameObject& o) { return o.name() == name; });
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
    return scheduler_.invoke(target, method, delay);
}
void World::cancelInvoke(Component* target, const std::string& method) { scheduler_.cancelInvoke(target, method); }
bool World::isInvoking(const Component* target, const std::string& method) const {
    return scheduler_.isInvoking(target, method);
}
void World::startRoutine(Component* owner, Routine routine) { scheduler_.startRoutine(owner, std::move(routine)); }
void World::stopRoutines(Component* owner) { scheduler_.stopRoutines(owner); }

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

    scheduler_.run();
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
    scheduler_.forgetFreed();
}

bool World::loadSceneNow(const std::string& name) {
    if (!sceneBuilder_) {
        Log::error("scene load: no content loader for \"" + name + "\"");
        sceneLoadFailed_ = true;
        return false;
    }
    prefs_->checkpoint();   // the save goes on the writer thread; the load does not wait for it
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
