// The per-frame passes reach every component whose type overrides the callback, however the
// override is declared, in creation order; and removals leave the order of the rest as it was.
#include <functional>

#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::Recorder;
using testing_world::WorldTest;
using Strings = std::vector<std::string>;

namespace {

Strings* gCalls = nullptr;
void Called(const std::string& what) { gCalls->push_back(what); }

// Ways a component can come by its per-frame callbacks.
struct Direct : Component {
    void fixedUpdate() override { Called("Direct.fixed"); }
    void update() override { Called("Direct.update"); }
    void lateUpdate() override { Called("Direct.late"); }
};
struct LateOnly : Component {
    void lateUpdate() override { Called("LateOnly.late"); }
};
struct Inherits : LateOnly {};   // its base's override only
struct Hidden : Component {
private:
    void update() override { Called("Hidden.update"); }   // not visible from outside
};
struct Overloaded : Component {
    void update() override { Called("Overloaded.update"); }
    void update(int) {}
};
struct AVolume : CircleCollider {   // an engine type's kind, registered with fields
    void fixedUpdate() override { Called("AVolume.fixed"); }
    template <class B>
    static void reflect(B& t) {
        t.template base<CircleCollider>();
    }
};

class PassesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        gCalls = &calls;
        TypeRegistry::instance().registerType<AVolume>("PassesTest.AVolume");
    }
    void TearDown() override {
        gCalls = nullptr;
        WorldTest::TearDown();
    }
    Strings calls;
};

TEST_F(PassesTest, EveryOverrideIsCalledHoweverItIsDeclared) {
    GameObject* o = world.createObject("o");
    o->addComponent<Direct>();
    o->addComponent<LateOnly>();
    o->addComponent<Inherits>();
    o->addComponent<Hidden>();
    o->addComponent<Overloaded>();
    o->addComponent(*TypeRegistry::instance().find("PassesTest.AVolume"));
    frames(1);
    EXPECT_EQ(calls, (Strings{"Direct.fixed", "AVolume.fixed", "Direct.update", "Hidden.update", "Overloaded.update",
                              "Direct.late", "LateOnly.late", "LateOnly.late"}));
}

// Notes its label on every frame update.
struct Tick : Component {
    std::string label;
    void update() override { Called(label); }
};

TEST_F(PassesTest, RemovalsLeaveTheOrderOfTheRestAndNewComponentsComeLast) {
    std::vector<GameObject*> objects;
    std::vector<Tick*> ticks;
    for (int i = 0; i < 8; ++i) {
        objects.push_back(world.createObject("o" + std::to_string(i)));
        ticks.push_back(objects.back()->addComponent<Tick>());
        ticks.back()->label = "t" + std::to_string(i);
        objects.back()->addComponent<Recorder>();   // a neighbour in the lists that stays
    }
    frames(1);
    world.destroy(objects[1]);
    world.destroy(ticks[4]);   // a component alone, its object stays
    world.destroy(objects[6]);
    world.destroy(objects[7]);
    frames(1);   // removed during the frame's passes, gone at its end
    objects[0]->addComponent<Tick>()->label = "late t0";
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (Strings{"t0", "t2", "t3", "t5", "late t0"}));
    world.destroy(objects[0]);
    world.destroy(ticks[5]);
    calls.clear();
    frames(2);
    EXPECT_EQ(calls, (Strings{"t2", "t3", "t2", "t3"}));
}

// Runs `act` once, from its next frame update.
struct Switcher : Component {
    std::function<void()> act;
    void update() override {
        if (!act) return;
        auto once = std::move(act);
        act = nullptr;
        once();
    }
};

// A pass steps over what is disabled or hidden without going to it; what is enabled or shown again
// is called in its place, within the very pass that shows it when that comes before its turn.
TEST_F(PassesTest, DisabledAndHiddenComponentsAreSkippedAndComeBackInTheirPlace) {
    auto* switcher = world.createObject("switcher")->addComponent<Switcher>();
    GameObject* parent = world.createObject("parent");
    std::vector<GameObject*> objects;
    std::vector<Tick*> ticks;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(world.createObject("o" + std::to_string(i), i == 5 ? parent : nullptr));
        ticks.push_back(objects.back()->addComponent<Tick>());
        ticks.back()->label = "t" + std::to_string(i);
    }
    frames(1);   // every one started
    objects[2]->setActive(false);
    ticks[3]->setEnabled(false);
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (Strings{"t0", "t1", "t4", "t5"}));
    switcher->act = [&] {
        objects[2]->setActive(true);
        ticks[3]->setEnabled(true);
        parent->setActive(false);
    };
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (Strings{"t0", "t1", "t2", "t3", "t4"}));
    // The entries after removed ones move up with what they know of their items.
    world.destroy(objects[0]);
    world.destroy(objects[1]);
    frames(1);
    objects[3]->setActive(false);
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (Strings{"t2", "t4"}));
    parent->setActive(true);
    objects[3]->setActive(true);
    ticks[2]->setEnabled(false);
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (Strings{"t3", "t4", "t5"}));
}

// Removes another object's component from its own destroy callback.
struct RemovesOnDestroy : Component {
    Component* victim = nullptr;
    void onDestroy() override { world().destroy(victim); }
};

TEST_F(PassesTest, AComponentRemovedByAnotherObjectsDestroyCallbackStillGetsItsOwnCallbacks) {
    GameObject* keeper = world.createObject("keeper");
    recorder(keeper, "victim");
    GameObject* goner = world.createObject("goner");
    goner->addComponent<RemovesOnDestroy>()->victim = keeper->getComponent<Recorder>();
    frames(1);
    journal.clear();
    world.destroy(goner);
    frames(1);
    EXPECT_EQ(of("victim"), (Strings{"fixed", "update", "late", "disable", "destroy"}));
    EXPECT_EQ(keeper->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(keeper->components().size(), 0u);
}

TEST_F(PassesTest, ComponentsRemovedFromObjectsThatStayEndInTheOrderTheyWereMade) {
    GameObject* o = world.createObject("o");
    auto* a = recorder(o, "a");
    auto* b = recorder(o, "b");
    auto* c = recorder(o, "c");
    frames(1);
    journal.clear();
    world.destroy(c);
    world.destroy(a);
    world.destroy(b);
    frames(1);
    EXPECT_EQ(journal, (Strings{"a:disable", "a:destroy", "b:disable", "b:destroy", "c:disable", "c:destroy"}));
}

}  // namespace
