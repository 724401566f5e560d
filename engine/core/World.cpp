#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/memory/Poison.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/render/Camera.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

World* gCurrent = nullptr;
// Generations are unique across every world of the process, so a handle never resolves in a
// world it did not come from.
std::atomic<uint32_t> gNextGeneration{1};

std::atomic<uint64_t> gNextWorld{1};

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
// `stack` is scratch storage, kept by the world so that a look-up allocates nothing.
template <class Match>
GameObject* firstShown(const GameObject::Children& roots, std::vector<GameObject*>& stack, Match match) {
    stack.assign(roots.rbegin(), roots.rend());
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
    structureChanges_ = gNextWorld.fetch_add(1) << 40;   // room for 2^40 changes a world
    reserveWorkingLists();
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
    for (auto& o : spareObjects_) ENG_UNPOISON(o.get(), sizeof(GameObject));
    spareObjects_.clear();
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

std::unique_ptr<GameObject> World::newObject(std::string_view name) {
    if (spareObjects_.empty()) return std::unique_ptr<GameObject>(new GameObject(*this, name));
    std::unique_ptr<GameObject> obj = std::move(spareObjects_.back());
    spareObjects_.pop_back();
    ENG_UNPOISON(obj.get(), sizeof(GameObject));
    obj->renew(name);
    return obj;
}

GameObject* World::createObject(std::string_view name, GameObject* parent) {
    auto obj = newObject(name);
    GameObject* raw = obj.get();
    allocObject(std::move(obj));
    structureChanged();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->prototype_ = parent->prototype_;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        raw->bodyHolder_ = parent->bodyHolder_;
    } else {
        roots_.push_back(raw);
    }
    if (batchDepth_ > 0) batchRoots_.push_back(raw);
    return raw;
}

GameObject* World::createPrototype(std::string_view name) {
    auto obj = newObject(name);
    GameObject* raw = obj.get();
    raw->prototype_ = true;
    allocObject(std::move(obj));
    return raw;
}

void World::markPrototype(GameObject* root) {
    structureChanged();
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
    if (c->isBodyMarker()) {
        ++c->object_->bodies_;
        c->object_->refreshHierarchy();
    }
    if (!c->object_->prototype_) enlist(c);
}

void World::enlist(Component* c) {
    structureChanged();
    c->serial_ = nextSerial_++;
    const bool live = listedLive(*c);
    components_.add(c, c->serial_, live);
    const unsigned passes = c->type_->passes;
    if (passes & kFixedPass) fixedPass_.add(c, c->serial_, live);
    if (passes & kUpdatePass) updatePass_.add(c, c->serial_, live);
    if (passes & kLatePass) latePass_.add(c, c->serial_, live);
    if (c->isVolume()) {
        colliders_.add(static_cast<Collider*>(c), c->serial_, live);
        ++c->object_->volumes_;
        volumesChanged(*c->object_);
    }
    if (auto* a = componentAs<Animator>(c)) animators_.add(a, c->serial_, live);
    if (auto* canvas = componentAs<Canvas>(c)) canvases_.add(canvas, c->serial_, live);
}

bool World::listedLive(const Component& c) { return c.enabled_ && c.objectShown_; }

void World::liveChanged(Component* c) {
    if (!c->serial_) return;
    // As delist does: every list, each passing over a serial it does not hold.
    const bool live = listedLive(*c);
    components_.setLive(c->serial_, live);
    fixedPass_.setLive(c->serial_, live);
    updatePass_.setLive(c->serial_, live);
    latePass_.setLive(c->serial_, live);
    colliders_.setLive(c->serial_, live);
    animators_.setLive(c->serial_, live);
    canvases_.setLive(c->serial_, live);
}

void World::delist(Component* c) {
    if (!c->serial_) return;
    structureChanged();
    components_.eraseOne(c->serial_);
    fixedPass_.eraseOne(c->serial_);
    updatePass_.eraseOne(c->serial_);
    latePass_.eraseOne(c->serial_);
    unstarted_.erase(std::remove(unstarted_.begin(), unstarted_.end(), c), unstarted_.end());
    if (c->isVolume()) {
        colliders_.eraseOne(c->serial_);
        --c->object_->volumes_;
        triggers_->forget(*static_cast<Collider*>(c));
    }
    animators_.eraseOne(c->serial_);
    canvases_.eraseOne(c->serial_);
    c->serial_ = 0;
}

void World::volumesChanged(GameObject& obj) { triggers_->volumesChanged(obj); }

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
    // The batch's objects by handle, on the scratch stack: their callbacks may make and end
    // batches of their own, which work above these entries.
    const size_t base = batchStack_.size();
    for (GameObject* o : batchRoots_) batchStack_.push_back(o->handle_);
    batchRoots_.clear();
    const size_t end = batchStack_.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* o = resolve(batchStack_[i]);
        if (!o || o->removed_ || o->prototype_) continue;
        for (size_t k = 0; k < o->components_.size(); ++k)
            if (!o->components_[k]->removed_) o->components_[k]->onContentLoaded();
    }
    for (size_t i = base; i < end; ++i) {
        GameObject* o = resolve(batchStack_[i]);
        if (!o || o->removed_ || o->prototype_ || !o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) deliverEnable(o->components_[k].get());
    }
    batchStack_.resize(base);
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
    // Marks the subtree; nothing else is touched until the flush. (No callback runs here, so the
    // scratch list is free.)
    structureChanged();
    walk_.clear();
    walk_.push_back(obj);
    while (!walk_.empty()) {
        GameObject* o = walk_.back();
        walk_.pop_back();
        o->removed_ = true;
        for (auto& c : o->components_) c->removed_ = true;
        for (GameObject* ch : o->children_) walk_.push_back(ch);
    }
    pendingRemoval_.push_back(obj);
}

namespace {
// loneQueue_ is a min-heap on the serial: components come out in creation order.
bool laterListed(const Component* a, const Component* b) { return a->serial() > b->serial(); }
}  // namespace

void World::destroy(Component* c) {
    if (!c || c->removed_) return;
    structureChanged();
    c->removed_ = true;
    loneQueue_.push_back(c);
    std::push_heap(loneQueue_.begin(), loneQueue_.end(), laterListed);
}

void World::freeObject(GameObject* obj) {
    for (GameObject* ch : obj->children_) freeObject(ch);
    obj->children_.clear();
    for (auto& c : obj->components_) {
        compSlots_[c->handle_.index] = {};
        freeCompSlots_.push_back(c->handle_.index);
        if (c->serial_) {
            deadSerials_.push_back(c->serial_);
            deadAddresses_.push_back(c.get());
            if (c->isVolume()) triggers_->forget(*static_cast<Collider*>(c.get()));
        }
    }
    uint32_t index = obj->handle_.index;
    freeObjectSlots_.push_back(index);
    // Kept until the end of the flush: the pass lists still hold its components until they are
    // compacted, and later disable and destroy callbacks of the same flush walk those lists.
    graveyard_.push_back(std::move(objects_[index].obj));
    objects_[index] = {};
}

void World::removeNow(GameObject* obj) {
    // Callbacks first, for the whole subtree, while everything can still be reached. The callbacks
    // only mark further removals (the next round takes them), so the scratch lists stay ours.
    order_.clear();
    walk_.clear();
    walk_.push_back(obj);
    while (!walk_.empty()) {
        GameObject* o = walk_.back();
        walk_.pop_back();
        order_.push_back(o->handle_);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) walk_.push_back(*it);
    }
    for (Handle h : order_)
        if (GameObject* o = resolve(h))
            for (size_t i = 0; i < o->components_.size(); ++i) deliverDisable(o->components_[i].get());
    for (Handle h : order_)
        if (GameObject* o = resolve(h))
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->onDestroy();
                }
            }
    // Only a removal flush frees objects, and this one is still running.
    obj = resolve(order_.front());
    if (!ENG_ASSERT(obj, "an object was freed during its own removal callbacks (a flush inside a flush)")) return;
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
    obj->parent_ = nullptr;
    freeObject(obj);
}

void World::flushRemovals() {
    if (loneQueue_.empty() && pendingRemoval_.empty()) return;
    structureChanged();
    // Each round delivers the callbacks of the components removed from objects that stay, then
    // removes the objects waiting; their callbacks may remove more of either, which the next round
    // takes. A chain that never ends is given up on: what is left waits for the next flush.
    for (int round = 0; round < kMaxRemovalRounds && (!loneQueue_.empty() || !pendingRemoval_.empty()); ++round) {
        endLoneComponents();
        removePendingObjects();
    }
    ENG_ASSERT(loneQueue_.empty() && pendingRemoval_.empty(),
               "removals did not settle: destroy callbacks kept removing more for kMaxRemovalRounds rounds");
    freeRemoved();
    structureChanged();
}

void World::endLoneComponents() {
    // In creation order, those removed by these callbacks included.
    while (!loneQueue_.empty()) {
        std::pop_heap(loneQueue_.begin(), loneQueue_.end(), laterListed);
        Component* c = loneQueue_.back();
        loneQueue_.pop_back();
        loneDone_.push_back(c);
        if (c->object_->removed_ || !c->serial_) continue;   // goes with its object; or a template's
        deliverDisable(c);
        if (c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
        }
    }
}

void World::removePendingObjects() {
    removalBatch_.swap(pendingRemoval_);
    removalHandles_.clear();
    for (GameObject* o : removalBatch_) removalHandles_.push_back(o->handle_);
    removalBatch_.clear();
    for (Handle h : removalHandles_)
        if (GameObject* o = resolve(h)) removeNow(o);
}

void World::freeRemoved() {
    // The lone components go now. Those whose object is also removed go with it: freed already, or,
    // when the flush gave up before its turn, kept with it so that its callbacks run when it goes.
    for (Component* c : loneDone_) {
        GameObject* o = c->object_;
        if (o->removed_) continue;
        compSlots_[c->handle_.index] = {};
        freeCompSlots_.push_back(c->handle_.index);
        if (c->serial_) {
            deadSerials_.push_back(c->serial_);
            deadAddresses_.push_back(c);
        }
        if (c->isVolume() && c->serial_) {
            --o->volumes_;
            triggers_->forget(*static_cast<Collider*>(c));
        }
        const bool body = c->isBodyMarker();
        auto& comps = o->components_;
        comps.erase(std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }));
        if (body) {
            --o->bodies_;
            o->refreshHierarchy();
        }
    }
    loneDone_.clear();
    // Drop the freed from the pass lists. Freed components are only compared, never touched.
    if (!deadSerials_.empty()) {
        std::sort(deadSerials_.begin(), deadSerials_.end());
        components_.erase(deadSerials_);
        fixedPass_.erase(deadSerials_);
        updatePass_.erase(deadSerials_);
        latePass_.erase(deadSerials_);
        colliders_.erase(deadSerials_);
        animators_.erase(deadSerials_);
        canvases_.erase(deadSerials_);
        std::sort(deadAddresses_.begin(), deadAddresses_.end());
        auto dead = [this](Component* c) {
            return std::binary_search(deadAddresses_.begin(), deadAddresses_.end(), c);
        };
        unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), dead), unstarted_.end());
        deadSerials_.clear();
        deadAddresses_.clear();
    }
    recycleGraveyard();
}

void World::recycleGraveyard() {
    // The removed objects' components are destroyed, in the order they were freed; the objects
    // wait to be made new again.
    for (auto& o : graveyard_) {
        o->scrub();
        ENG_POISON(o.get(), sizeof(GameObject));
        spareObjects_.push_back(std::move(o));
    }
    graveyard_.clear();
}

void World::reserveWorkingLists() {
    // Room from the start for a busy run's worth of objects, so that a frame that brings more of
    // them at once than any before (a burst of hazards, a panel of widgets) grows no list.
    for (auto* list : {&fixedPass_, &updatePass_, &latePass_}) list->reserve(kListedKept);
    components_.reserve(4 * kListedKept);
    colliders_.reserve(kListedKept);
    animators_.reserve(kListedKept);
    canvases_.reserve(16);
    objects_.reserve(4 * kListedKept);
    compSlots_.reserve(4 * kListedKept);
    freeObjectSlots_.reserve(4 * kListedKept);
    freeCompSlots_.reserve(4 * kListedKept);
    unstarted_.reserve(kListedKept);
    for (auto* v : {&pendingRemoval_, &walk_, &removalBatch_, &batchRoots_, &lookupStack_}) v->reserve(kListedKept);
    for (auto* v : {&loneQueue_, &loneDone_, &deadAddresses_}) v->reserve(kListedKept);
    for (auto* v : {&order_, &removalHandles_, &batchStack_, &activationStack_}) v->reserve(kListedKept);
    deadSerials_.reserve(4 * kListedKept);
    graveyard_.reserve(kListedKept);
    spareObjects_.reserve(kListedKept);
}

void World::reserveCopies(GameObject& source, int copies) {
    if (!ENG_ASSERT(graveyard_.empty() && pendingRemoval_.empty() && loneQueue_.empty(),
                    "reserveCopies runs between frames, with no removal under way"))
        return;
    GameObject* holder = createPrototype("(reserve)");
    for (int i = 0; i < copies; ++i) instantiate(&source, holder);
    walk_.assign(1, holder);
    while (!walk_.empty()) {
        GameObject* o = walk_.back();
        walk_.pop_back();
        for (const auto& c : o->components_) c->reserveStorage();
        for (GameObject* ch : o->children_) walk_.push_back(ch);
    }
    freeObject(holder);   // prototypes: no callbacks to run, nothing listed to drop
    recycleGraveyard();
}

// ---------------------------------------------------------------- look-ups

Component* World::findComponent(const ComponentType& type, bool includeInactive) const {
    for (Component* c : components_.items())
        if (c->type_->isA(type) && c->object_->activeInHierarchy()) return c;
    if (includeInactive)
        for (Component* c : components_.items())
            if (c->type_->isA(type)) return c;
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    return firstShown(roots_, lookupStack_, [&](const GameObject& o) { return o.tag() == tag; });
}

GameObject* World::find(std::string_view name) const {
    if (!name.empty() && name.front() == '/') {
        GameObject* o = findByPath(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    return firstShown(roots_, lookupStack_, [&](const GameObject& o) { return o.name() == name; });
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

Camera* World::findMainCamera() const {
    // Types compared by address rather than by casting every component.
    const ComponentType* cameraType = TypeRegistry::instance().find<Camera>();
    if (!cameraType) return nullptr;
    for (Component* c : components_.items())
        if (c->type_ == cameraType && c->isActiveAndEnabled() && !c->object_->prototype_ &&
            c->object_->tag_ == Camera::kMainCameraTag)
            return static_cast<Camera*>(c);
    return nullptr;
}

Camera* World::mainCamera() {
    if (mainCameraAt_ != structureChanges_) {
        mainCamera_ = findMainCamera();
        mainCameraAt_ = structureChanges_;
    }
#ifndef NDEBUG
    // A change the count missed would show the world through the wrong camera: the debug builds
    // (and so every test) look again each time.
    ENG_ASSERT(mainCamera_ == findMainCamera(), "the kept main camera is out of date: a structure change was not counted");
#endif
    return mainCamera_;
}

std::vector<GameObject*> World::roots() const { return {roots_.begin(), roots_.end()}; }

// ---------------------------------------------------------------- delayed calls and routines

bool World::invoke(Component* target, std::string_view method, float delay) {
    return scheduler_.invoke(target, method, delay);
}
void World::cancelInvoke(Component* target, std::string_view method) { scheduler_.cancelInvoke(target, method); }
bool World::isInvoking(const Component* target, std::string_view method) const {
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
    // Components made during a pass join the next one.
    size_t n = fixedPass_.size();
    for (size_t i = 0; i < n && i < fixedPass_.size(); ++i) {
        fixedPass_.prefetchAhead(i);
        if (!fixedPass_.live(i)) continue;
        Component* c = fixedPass_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
    }
    triggers_->step(*this);
    time_.deltaTime_ = frameDelta;
    inFixedStep_ = false;
}

void World::runAnimation() {
    size_t n = animators_.size();
    for (size_t i = 0; i < n && i < animators_.size(); ++i) {
        animators_.prefetchAhead(i);
        if (!animators_.live(i)) continue;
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
    size_t n = updatePass_.size();
    for (size_t i = 0; i < n && i < updatePass_.size(); ++i) {
        updatePass_.prefetchAhead(i);
        if (!updatePass_.live(i)) continue;
        Component* c = updatePass_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->update();
    }

    scheduler_.run();
    runAnimation();

    n = latePass_.size();
    for (size_t i = 0; i < n && i < latePass_.size(); ++i) {
        latePass_.prefetchAhead(i);
        if (!latePass_.live(i)) continue;
        Component* c = latePass_[i];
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
    for (GameObject* r : roots())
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
