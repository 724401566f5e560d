// The order of life of components, removal, copies and weak handles.
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::Recorder;
using testing_world::WorldTest;
using Strings = std::vector<std::string>;

namespace {

// spawn() gives the object and its recorder the same label, and of() is then asked for one label
// at a time, so each label a test passes to spawn() should be used once.
class LifecycleTest : public WorldTest {
protected:
    // An object with one recorder, built in a batch so the label is set before any callback.
    GameObject* spawn(const std::string& label, GameObject* parent = nullptr, bool active = true) {
        // The active flag is set inside the batch too. An object spawned inactive has therefore
        // had no callbacks when endBatch() returns, which the tests of late activation start from.
        world.beginBatch();
        GameObject* o = world.createObject(label, parent);
        o->setActive(active);
        recorder(o, label);
        world.endBatch();
        return o;
    }
};

TEST_F(LifecycleTest, CallbacksComeInTheirOrderOfLife) {
    GameObject* o = spawn("a");
    EXPECT_EQ(of("a"), (Strings{"awake", "enable"}));   // inside the create call
    frames(2);
    // Two frames after creation give nine entries: awake and enable, start once in the first
    // frame, then fixed, update and late in each of the two.
    EXPECT_EQ(of("a"), (Strings{"awake", "enable", "start", "fixed", "update", "late", "fixed", "update", "late"}));
    journal.clear();
    world.destroy(o);
    EXPECT_TRUE(of("a").empty());   // removal waits for the end of the frame
    frames(1);
    EXPECT_EQ(of("a"), (Strings{"disable", "destroy"}));
}

TEST_F(LifecycleTest, CreationWaitsForTheObjectToBeActiveAndRunsOnceEvenWhenDisabled) {
    GameObject* o = spawn("a", nullptr, false);
    auto* r = o->getComponent<Recorder>();
    // Disabling while the object is still inactive leaves no trace: the recorder was never
    // enabled, so there is no disable to report.
    r->setEnabled(false);
    EXPECT_TRUE(of("a").empty());
    o->setActive(true);
    EXPECT_EQ(of("a"), (Strings{"awake"}));   // awake even though disabled; no enable
    frames(1);
    EXPECT_EQ(of("a"), (Strings{"awake"}));   // a disabled component gets no frames
    r->setEnabled(true);
    frames(1);
    EXPECT_EQ(of("a"), (Strings{"awake", "enable", "start", "fixed", "update", "late"}));
    journal.clear();
    // No frame runs between the two calls, so the disable and enable entries must come from within
    // setActive() itself.
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(of("a"), (Strings{"disable", "enable"}));   // enable each time, awake and start once
}

TEST_F(LifecycleTest, ActivityFollowsEveryAncestor) {
    GameObject* root = spawn("root");
    GameObject* mid = spawn("mid", root);
    GameObject* leaf = spawn("leaf", mid);
    journal.clear();
    root->setActive(false);
    EXPECT_TRUE(mid->activeSelf());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(of("leaf"), (Strings{"disable"}));
    // The leaf is already hidden by root, so hiding mid adds no second disable. The enable comes
    // only once the last hidden ancestor is shown again, here by mid->setActive(true).
    mid->setActive(false);
    root->setActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy());   // mid still holds it hidden
    EXPECT_EQ(of("leaf"), (Strings{"disable"}));
    mid->setActive(true);
    EXPECT_EQ(of("leaf"), (Strings{"disable", "enable"}));
}

TEST_F(LifecycleTest, HierarchyKeepsChildOrderAndFindsByNameAndPath) {
    GameObject* root = world.createObject("PopUp");
    GameObject* a = world.createObject("Title", root);
    GameObject* b = world.createObject("Text", root);
    GameObject* c = world.createObject("Inner", b);
    EXPECT_EQ(root->child(0), a);
    EXPECT_EQ(root->child(1), b);
    // An index past the last child gives null, so a caller can walk the children until it reads
    // null.
    EXPECT_EQ(root->child(2), nullptr);
    EXPECT_EQ(b->siblingIndex(), 1);
    // find() takes a path below the object it is called on and leaves out that object's own name,
    // while findByPath() starts with a slash and names the root as well.
    EXPECT_EQ(root->find("Text/Inner"), c);
    EXPECT_EQ(world.findByPath("/PopUp/Text"), b);
    EXPECT_EQ(c->path(), "/PopUp/Text/Inner");
    b->setSiblingIndex(0);
    EXPECT_EQ(root->child(0), b);
    c->setParent(a, false);
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(b->childCount(), 0);
    EXPECT_EQ(c->parent(), a);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    GameObject* p = world.createObject("p");
    p->transform().setLocalPosition({10, 5, 0});
    GameObject* c = world.createObject("c");
    c->transform().setLocalPosition({1, 1, 0});
    // With true the world position stays and the local one is worked out again: 1 - 10 = -9 and 1
    // - 5 = -4. With false, as for d below, the local position stays and the world one moves: 10 +
    // 1 = 11 and 5 + 1 = 6.
    c->setParent(p, true);
    EXPECT_EQ(c->transform().position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(c->transform().localPosition(), (Vec3{-9, -4, 0}));
    GameObject* d = world.createObject("d");
    d->transform().setLocalPosition({1, 1, 0});
    d->setParent(p, false);
    EXPECT_EQ(d->transform().position(), (Vec3{11, 6, 0}));
}

TEST_F(LifecycleTest, RemovedObjectStaysFindableUntilTheEndOfTheFrameAndHandlesThenReadEmpty) {
    GameObject* o = spawn("a");
    ObjectRef ref = o;
    Ref<Recorder> cref = o->getComponent<Recorder>();
    frames(1);
    journal.clear();
    world.destroy(o);
    EXPECT_EQ(ref.get(), o);
    EXPECT_EQ(world.find("a"), o);
    EXPECT_TRUE(cref);
    frames(1);
    EXPECT_EQ(of("a"), (Strings{"disable", "destroy"}));   // no frame callbacks after removal
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(world.find("a"), nullptr);
    // A new object in the freed slot does not revive the old handle.
    GameObject* n = world.createObject("b");
    EXPECT_FALSE(ref);
    EXPECT_NE(ObjectRef(n).get(), nullptr);
}

TEST_F(LifecycleTest, RemovalAfterADelayCountsGameTime) {
    GameObject* o = spawn("a");
    ObjectRef ref = o;
    world.destroy(o, 0.5f);
    // The scale changes after the removal was asked for, and still counts. Half a second of game
    // time at half speed takes 60 frames: after 59 about 0.492 s have passed, after 61 about 0.508
    // s.
    world.time().setTimeScale(0.5f);
    frames(59);
    EXPECT_TRUE(ref);
    frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, CopyIsDeepAndItsReferencesPointIntoTheCopy) {
    GameObject* proto = world.createPrototype("Hazard");
    GameObject* wing = world.createObject("Wing", proto);
    // The label is set within the batch so that the emptiness check below means something. Without
    // the batch, a callback run on the prototype would be noted under the recorder's default label
    // and go unseen.
    world.beginBatch();
    auto* r = proto->addComponent<Recorder>();
    r->label = "copy";
    r->other = wing;
    world.endBatch();
    EXPECT_TRUE(of("copy").empty());   // prototypes live outside the scene
    EXPECT_EQ(world.find("Hazard"), nullptr);

    GameObject* parent = world.createObject("ObstacleParent");
    GameObject* copy = world.instantiate(proto, parent);
    // The entries stand under "copy", so the label was already copied when awake ran. A component
    // can rely on its copied fields in its creation callback.
    EXPECT_EQ(of("copy"), (Strings{"awake", "enable"}));   // inside the create call
    ASSERT_NE(copy, proto);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->name(), "Hazard");
    auto* cr = copy->getComponent<Recorder>();
    ASSERT_NE(cr, r);
    EXPECT_EQ(cr->label, "copy");
    // The prototype's recorder points at its own child, so the copied reference has to be turned
    // to the matching child of the copy. Otherwise each copy would act on the prototype's wing.
    EXPECT_EQ(cr->other.get(), copy->child(0));   // not the prototype's wing
    EXPECT_NE(cr->other.get(), wing);
}

TEST_F(LifecycleTest, CopyKeepsTagPoseAndWhatIsHiddenOrDisabledAndWakesOnlyWhatIsShown) {
    GameObject* proto = world.createPrototype("Bird");
    proto->setTag("Enemy");
    proto->transform().setLocalPosition({1, 2, 3});
    proto->transform().setLocalScale({-1, 1, 1});
    GameObject* hidden = world.createObject("Feather", proto);
    hidden->setActive(false);
    world.beginBatch();
    recorder(proto, "on");
    recorder(proto, "off")->setEnabled(false);
    recorder(hidden, "hidden");
    world.endBatch();

    GameObject* copy = world.instantiate(proto);
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(copy->transform().localScale(), (Vec3{-1, 1, 1}));
    EXPECT_FALSE(copy->child(0)->activeSelf());
    // The second recorder added to the prototype is "off", so index 1 also checks that a copy
    // keeps its components in order.
    EXPECT_FALSE(copy->components()[1]->enabled());
    // The prototype's recorders carry the same labels as the copy's, so these lists would also
    // show any callback that ran on the prototype.
    EXPECT_EQ(of("on"), (Strings{"awake", "enable"}));
    EXPECT_EQ(of("off"), (Strings{"awake"}));   // woken with its object, but not enabled
    EXPECT_TRUE(of("hidden").empty());
    copy->child(0)->setActive(true);
    EXPECT_EQ(of("hidden"), (Strings{"awake", "enable"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAPassJoinTheNextPass) {
    struct Spawner : Component {
        int made = 0;
        void update() override {
            // Only the first update creates an object, so the second frame has a single newcomer
            // to follow.
            if (made++ == 0) {
                auto* o = world().createObject("late");
                auto* r = o->addComponent<Recorder>();
                r->label = "late";
            }
        }
    };
    world.createObject("spawner")->addComponent<Spawner>();
    frames(1);
    // Created inside an update: no update of its own this frame, but its creation ran at once.
    EXPECT_EQ(of("late").size(), 0u);   // label was set after awake, so its first notes went to "r"
    EXPECT_EQ(of("r"), (Strings{"awake", "enable"}));
    frames(1);
    // The label was in place before the first frame's late pass, and nothing was noted under it
    // then. The newcomer skips the rest of its first frame and begins the next one with start.
    EXPECT_EQ(of("late"), (Strings{"start", "fixed", "update", "late"}));
}

TEST_F(LifecycleTest, BackgroundAndForegroundReachEveryActiveComponent) {
    spawn("a");
    world.setInBackground(true);
    // A repeated state is not a change, so nobody is called. No frame runs in this test either:
    // the callbacks come from within setInBackground().
    world.setInBackground(true);   // no repeat
    world.setInBackground(false);
    EXPECT_EQ(of("a"), (Strings{"awake", "enable", "background", "foreground"}));
}

TEST_F(LifecycleTest, HalfTurnAboutTheVerticalMirrorsLeftToRight) {
    GameObject* root = world.createObject("root");
    GameObject* body = world.createObject("body", root);
    body->transform().setLocalPosition({0.5f, 0, 0});
    GameObject* hand = world.createObject("hand", body);
    hand->transform().setLocalPosition({0.3f, 0, 0});
    EXPECT_FALSE(hand->transform().mirroredX());
    body->transform().setLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(hand->transform().mirroredX());
    // The half turn flips the hand's offset within the body from 0.3 to -0.3, so its world x goes
    // from 0.5 + 0.3 = 0.8 to 0.5 - 0.3 = 0.2.
    EXPECT_NEAR(hand->transform().position().x, 0.2f, 1e-5);
    EXPECT_NEAR(body->transform().localEulerAngles().y, 180, 1e-3);
}

}  // namespace
