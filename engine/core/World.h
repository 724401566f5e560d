#pragma once
// The live world: every object of the loaded scene (and the prototypes of templates), the clock,
// and the frame loop. One frame runs, in this order:
//   1. main-thread queue (results of outside services)
//   2. first frames of components not yet started, then fixed steps, each followed by trigger
//      contacts, found during the step and delivered after it
//   3. input (pointer events queued since the last frame; the UI takes presses on widgets)
//   4. first frames, then frame updates
//   5. delayed calls, delayed removals, waiting routines (all in game time)
//   6. animation, with its events
//   7. late updates
//   8. drawing (the platform's hook)
//   9. end-of-frame removals (disable and destroy callbacks, handles go empty)
//  10. a requested scene load
// Removal is deferred: a removed object stays findable until the end of the frame, but passes skip
// it. Delayed calls are capped per frame so that a loop of them is reported instead of hanging.
//
// Frame time: every frame is 1/60 s of real time (0 while a full-screen ad covers the game), on
// every front end. The physics step is fixed, but the rest of a frame is not: delayed calls fire,
// animation events are raised and the per-frame checks run (a tap, a bird's ride counted in
// frames, the score) only at frame boundaries, and the steps a frame runs follow its length. With
// the desktop's uneven frame times a run would depend on how fast the machine drew it, and could
// not be played again exactly. So the desktop runs as many frames of 1/60 s as real time makes
// due (FixedTicks) and draws between the last two (its PoseBlend), the headless driver runs them
// as fast as it can, and a session is the same on both: a replay needs the inputs and the frames
// they came in, not the frame times. The scenarios' traces stay as they were, since the driver
// always ran such frames.
//
// Who owns what. World itself: the object and component slots behind handles, the scene roots,
// the pass lists, batches, removal (step 9), look-ups, the frame loop, scenes and the services.
// It owns, and forwards to:
//   Scheduler      delayed calls, delayed removals, waiting routines (step 5)   Scheduler.h
//   TreeCloner     instantiate: deep copies with their references remapped      TreeCloner.h
//   TriggerSystem  trigger contacts after each fixed step, volume queries       physics/
//   UiSystem       the pointer on widgets, as input's pointer target            ui/
// and Input, MainThreadQueue, Time, and stand-ins for the platform's services until a front end
// sets its own. Scheduler and TreeCloner are reached only through World's own calls; triggers()
// and ui() hand out the other two.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/PassList.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/core/TreeCloner.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/threading/MainThreadQueue.h"
#include "engine/time/Time.h"

namespace eng {

class ComponentType;
class TriggerSystem;
class Collider;
class Animator;
class UiSystem;
class Canvas;
class Camera;

class World {
public:
    static constexpr int kMaxDelayedCallsPerFrame = Scheduler::kMaxCallsPerFrame;
    // Rounds of one removal flush, each removing what the last one's destroy callbacks removed. A
    // chain longer than this is a programming error: reported, and the rest waits a frame.
    static constexpr int kMaxRemovalRounds = 64;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that references resolve through (the most recently created one still alive).
    static World* current();

    // ---- objects
    GameObject* createObject(std::string_view name, GameObject* parent = nullptr);
    // A deep copy of `source` (a template's prototype or any live object) under `parent`; creation
    // and enable callbacks of the copy run inside this call. References inside the copied tree are
    // pointed at the copies. A null source (an empty template reference) copies nothing: nullptr.
    GameObject* instantiate(GameObject* source, GameObject* parent = nullptr);
    // Marks for removal now (or after `delay` seconds of game time); freed at the end of the frame.
    void destroy(GameObject* obj, float delay = 0);
    void destroy(Component* c);
    GameObject* resolve(Handle h) const;
    Component* resolveComponent(Handle h) const;

    // Storage for `copies` copies of `source` (a template) made ahead: copies made as prototypes
    // (no callbacks, nothing listed), each component asked to take the storage it takes once it
    // runs, and all freed at once into the world's spare objects and the block pool, where the
    // real copies find them. Outside a frame (a front end makes the scene ready between frames).
    void reserveCopies(GameObject& source, int copies = kCopiesAhead);
    // More of one kind at once than this (hazards of a kind live a few seconds, a new one comes
    // every one to three) is unusual, and the kinds share the pool's blocks besides.
    static constexpr int kCopiesAhead = 8;

    // A prototype tree lives outside the scene: no callbacks, no look-ups, survives scene loads.
    GameObject* createPrototype(std::string_view name);
    void markPrototype(GameObject* root);

    // Building many objects at once (a scene, a copy): callbacks wait until the batch ends, so
    // references between the new objects are in place before anyone's creation callback runs.
    void beginBatch();
    void endBatch();

    // ---- look-ups (active objects of the scene only)
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_.items())
            if (!c->removed_ && c->object_->activeInHierarchy() && !c->object_->isPrototype())
                if (auto* t = componentAs<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_.items())
            if (!c->removed_ && c->object_->activeInHierarchy() && !c->object_->isPrototype())
                if (auto* t = componentAs<T>(c)) out.push_back(t);
        return out;
    }
    // First live component of a type (or a derived type), active objects first, then inactive ones.
    Component* findComponent(const ComponentType& type, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;   // by name, active objects only; "/A/B" is a path
    GameObject* findByPath(std::string_view path) const;   // "/Root/Child", any activity
    std::vector<GameObject*> roots() const;   // scene roots in order, prototypes excluded
    // The same, without a copy, for a walk that creates and removes nothing (drawing, each frame).
    const GameObject::Children& rootsView() const { return roots_; }
    const std::vector<Component*>& allComponents() const { return components_.items(); }
    const std::vector<Collider*>& colliders() const { return colliders_.items(); }   // live scene volumes
    const std::vector<Canvas*>& canvases() const { return canvases_.items(); }       // live scene canvases
    // The first enabled camera, in creation order, on a shown object of the scene tagged
    // "MainCamera" (Camera::main). Drawing asks several times a frame, so the answer is kept until
    // the next structure change.
    Camera* mainCamera();
    // Counts the changes that can alter what a walk of the scene meets, or in which order: a
    // component listed, enabled, disabled or removed; an object made, removed, moved, reordered,
    // shown, hidden or retagged. What is found by such a walk (drawing's list of pictures, the main
    // camera) can be kept while this stays the same. Each world counts from a number of its own, so
    // a count kept from one world never matches another's.
    uint64_t structureChanges() const { return structureChanges_; }

    // ---- time and frames
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void frame(double realDelta);
    bool inFixedStep() const { return inFixedStep_; }

    // ---- delayed calls and routines
    bool invoke(Component* target, std::string_view method, float delay);
    void cancelInvoke(Component* target, std::string_view method);
    bool isInvoking(const Component* target, std::string_view method) const;
    void startRoutine(Component* owner, Routine routine);
    void stopRoutines(Component* owner);

    // ---- scenes
    void setBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    // Builds the named scene's objects into this world; returns false (after logging why) on failure.
    using SceneBuilder = std::function<bool(World&, const std::string& scene)>;
    void setSceneBuilder(SceneBuilder b) { sceneBuilder_ = std::move(b); }
    void requestSceneLoad(const std::string& name);   // at the end of this frame
    void requestSceneLoad(int buildIndex);
    bool loadSceneNow(const std::string& name);        // outside a frame: start-up and tools
    const std::string& activeScene() const { return activeScene_; }
    int activeSceneIndex() const;
    bool sceneLoadFailed() const { return sceneLoadFailed_; }
    // A content error found once the objects exist (a component's check in its creation callback):
    // logs the line as an error and marks the load failed; loadSceneNow then returns false.
    void failSceneLoad(const std::string& line);
    std::function<void(const std::string&)> onSceneLoaded;   // after a load finished
    // The content folder the scenes are built from (ContentLibrary::install sets it), so that game
    // code can read the build's own settings file there; empty for a world built without content.
    void setContentRoot(std::string dir) { contentRoot_ = std::move(dir); }
    const std::string& contentRoot() const { return contentRoot_; }

    // ---- app state
    void setInBackground(bool background);   // focus lost / minimised, and back
    bool inBackground() const { return background_; }

    // ---- services (never null: a world without a platform is offline and silent)
    Input& input() { return input_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Random& random() { return Random::global(); }
    Device& device() { return *device_; }
    Haptics& haptics() { return *haptics_; }
    AudioOutput& audio() { return *audio_; }
    PrefsStore& prefs() { return *prefs_; }
    void setDevice(Device* d);
    void setHaptics(Haptics* h);
    void setAudioOutput(AudioOutput* a);
    void setPrefs(PrefsStore* p);
    TriggerSystem& triggers() { return *triggers_; }
    // Services the game itself defines (the ad networks' libraries, remote configuration, push
    // messaging), by their interface type. The front end provides them before the first scene
    // loads and keeps them alive as long as the world; a world without one answers null, which
    // the game reports as the service being missing.
    template <class T>
    void provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The UI's pointer handling, installed as input's pointer target when the world is made.
    UiSystem& ui() { return *ui_; }
    const UiSystem& ui() const { return *ui_; }

    // Platform drawing and per-frame hooks.
    std::function<void()> drawHook;

private:
    friend class GameObject;
    friend class Component;

    struct ObjSlot {
        std::unique_ptr<GameObject> obj;
        uint32_t generation = 0;
    };
    struct CompSlot {
        Component* comp = nullptr;
        uint32_t generation = 0;
    };

    Handle allocObject(std::unique_ptr<GameObject> obj);
    // A new object: one freed earlier and made new again when there is one, else from the heap.
    std::unique_ptr<GameObject> newObject(std::string_view name);
    Handle allocComponent(Component* c);
    void registerComponent(Component* c);
    void enlist(Component* c);
    void delist(Component* c);
    // `c` was enabled or disabled, or its object shown or hidden: the lists' entries follow.
    void liveChanged(Component* c);
    // What a list entry's `live` byte says: enabled, on a shown object.
    static bool listedLive(const Component& c);
    void deliverEnable(Component* c);
    void deliverDisable(Component* c);
    void runStarts();
    void fixedStep();
    void runAnimation();
    // A volume on `obj` moved, appeared or came into view: the trigger system's query index hears.
    void volumesChanged(GameObject& obj);
    // Step 9, and a scene load's clearing. Its work follows what was removed: the removed objects'
    // subtrees, the lone components, and the pass lists' entries found by serial.
    void flushRemovals();
    void endLoneComponents();
    void removePendingObjects();
    void freeRemoved();
    void removeNow(GameObject* obj);
    void freeObject(GameObject* obj);
    // The objects of the flush's graveyard: their components destroyed, themselves kept as spares.
    void recycleGraveyard();
    void clearScene();
    void structureChanged() { ++structureChanges_; }
    Camera* findMainCamera() const;
    static constexpr size_t kListedKept = 1024;
    void reserveWorkingLists();

    std::vector<ObjSlot> objects_;
    std::vector<uint32_t> freeObjectSlots_;
    std::vector<CompSlot> compSlots_;
    std::vector<uint32_t> freeCompSlots_;
    GameObject::Children roots_;
    uint64_t nextSerial_ = 1;
    PassList<Component> components_;   // creation order
    // The same order, each with only the components whose type overrides that callback; the
    // passes walk them by index.
    PassList<Component> fixedPass_;
    PassList<Component> updatePass_;
    PassList<Component> latePass_;
    std::vector<Component*> unstarted_;
    PassList<Collider> colliders_;   // kept apart so the step and the animation stage skip the rest
    PassList<Animator> animators_;
    PassList<Canvas> canvases_;   // for the UI's hit tests and drawing, which start from the canvases
    std::vector<GameObject*> pendingRemoval_;
    // Components removed from objects that stay: waiting for their callbacks (a heap by serial, so
    // they come in creation order), then waiting to be freed at the end of the flush.
    std::vector<Component*> loneQueue_;
    std::vector<Component*> loneDone_;
    // Freed this flush, to drop from the pass lists: by serial for the lists, by address (compared,
    // never touched) for the components still waiting for their first frame.
    std::vector<uint64_t> deadSerials_;
    std::vector<Component*> deadAddresses_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;   // removed this flush, scrubbed at its end
    // Freed objects, scrubbed, waiting to be made new again: a copy of a template reuses them with
    // the storage of their names and lists, so steady play allocates no objects. (Poisoned for
    // AddressSanitizer while they wait.)
    std::vector<std::unique_ptr<GameObject>> spareObjects_;
    // Scratch lists of the removal work, kept so that a removal allocates nothing once warm.
    std::vector<GameObject*> walk_;
    std::vector<Handle> order_;
    std::vector<GameObject*> removalBatch_;
    std::vector<Handle> removalHandles_;
    int batchDepth_ = 0;
    uint64_t structureChanges_ = 0;
    uint64_t mainCameraAt_ = ~uint64_t(0);   // structureChanges_ when mainCamera_ was found
    Camera* mainCamera_ = nullptr;
    std::vector<GameObject*> batchRoots_;
    // Scratch stacks of handles for walks whose callbacks may start the same walk again (the end
    // of a batch, an activation): each call works above the entries of the calls below it.
    std::vector<Handle> batchStack_;
    std::vector<Handle> activationStack_;
    mutable std::vector<GameObject*> lookupStack_;   // find and findWithTag, which call nothing back

    Time time_;
    bool inFixedStep_ = false;
    Scheduler scheduler_{*this};
    TreeCloner cloner_{*this};

    std::vector<std::string> buildList_;
    SceneBuilder sceneBuilder_;
    std::string activeScene_;
    std::string pendingScene_;
    std::string contentRoot_;
    bool sceneLoadFailed_ = false;
    long contentErrors_ = 0;   // lines reported through failSceneLoad
    bool background_ = false;

    Input input_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Device> ownDevice_;
    std::unique_ptr<Haptics> ownHaptics_;
    std::unique_ptr<AudioOutput> ownAudio_;
    std::unique_ptr<PrefsStore> ownPrefs_;
    Device* device_;
    Haptics* haptics_;
    AudioOutput* audio_;
    PrefsStore* prefs_;
    std::unordered_map<std::type_index, void*> services_;
    std::unique_ptr<TriggerSystem> triggers_;
    std::unique_ptr<UiSystem> ui_;
    World* previous_ = nullptr;
};

}  // namespace eng
