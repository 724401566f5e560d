// Programming errors the world reports instead of passing over them: each is one failed engine
// assert (which fails the test unless expected), and the world is left as sound as before.
#include <gtest/gtest-spi.h>

#include <functional>

#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::Recorder;
using testing_world::WorldTest;
using Strings = std::vector<std::string>;

namespace {

class WorldMisuseTest : public WorldTest {};

// Each link's destroy callback makes and removes the next: a chain as long as `left` says.
struct Link : Component {
    static inline int left = 0;
    void onDestroy() override {
        if (left <= 0) return;
        --left;
        GameObject* next = world().createObject("link");
        next->addComponent<Link>();
        world().destroy(next);
    }
};

TEST_F(WorldMisuseTest, MovingUnderItselfOrADescendantIsReportedAndChangesNothing) {
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b", a);
    GameObject* c = world.createObject("c", b);
    a->transform().setLocalPosition({3, 4, 0});
    recorder(a, "a");
    journal.clear();
    for (GameObject* under : {a, b, c}) {
        SCOPED_TRACE(under->name());
        EXPECT_NONFATAL_FAILURE(a->setParent(under), "itself or below it");
        EXPECT_EQ(a->parent(), nullptr);
        EXPECT_EQ(world.roots(), std::vector<GameObject*>{a});
        EXPECT_EQ(a->children(), GameObject::Children{b});
        EXPECT_EQ(b->children(), GameObject::Children{c});
        EXPECT_TRUE(c->children().empty());
        EXPECT_EQ(a->transform().localPosition(), (Vec3{3, 4, 0}));
    }
    EXPECT_TRUE(journal.empty());
    b->setParent(nullptr);   // and the tree still moves where it may
    EXPECT_EQ(world.roots(), (std::vector<GameObject*>{a, b}));
}

TEST_F(WorldMisuseTest, ATemplateRootHasNoSiblingsAndSaysNothingAboutIt) {
    GameObject* proto = world.createPrototype("Hazard");
    world.createObject("Scene");
    EXPECT_EQ(proto->siblingIndex(), 0);
    proto->setSiblingIndex(1);   // no list to move in, and no report: the test handler would fail it
    EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(WorldMisuseTest, RemovalsThatNeverSettleAreReportedAndTheRestWaitAFrame) {
    Link::left = World::kMaxRemovalRounds + 10;   // longer than one flush allows
    GameObject* first = world.createObject("link");
    first->addComponent<Link>();
    world.destroy(first);
    EXPECT_NONFATAL_FAILURE(frames(1), "removals did not settle");
    EXPECT_EQ(Link::left, 10);
    EXPECT_EQ(world.roots().size(), 1u);   // the one made last is still waiting
    frames(1);                             // settles within the next flush, quietly
    EXPECT_EQ(Link::left, 0);
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(WorldMisuseTest, AnEndBatchWithoutItsBeginIsReportedAndBatchesStayBalanced) {
    EXPECT_NONFATAL_FAILURE(world.endBatch(), "endBatch without a beginBatch");
    world.beginBatch();
    recorder(world.createObject("a"), "a");
    EXPECT_TRUE(of("a").empty());
    world.endBatch();
    EXPECT_EQ(of("a"), (Strings{"awake", "enable"}));
}

TEST_F(WorldMisuseTest, TimersWithoutAComponentAreReportedAndScheduleNothing) {
    auto* r = recorder(world.createObject("a"), "a");
    const std::vector<std::function<void()>> calls = {
        [&] { EXPECT_FALSE(world.invoke(nullptr, "Ping", 0)); },
        [&] { world.cancelInvoke(nullptr, "Ping"); },
        [&] { EXPECT_FALSE(world.isInvoking(nullptr, "Ping")); },
        [&] { world.startRoutine(nullptr, Routine().then([&] { r->Ping(); })); },
        [&] { world.stopRoutines(nullptr); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NONFATAL_FAILURE(calls[i](), "component");
    }
    frames(2);
    EXPECT_EQ(r->pings, 0);
}

}  // namespace
