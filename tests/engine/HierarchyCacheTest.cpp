// The answers each object keeps about its ancestors: shown in the hierarchy, and the body its
// volumes belong to. They follow moves, activation and bodies coming and going, for the whole
// subtree, before any callback of the change runs.
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::WorldTest;

namespace {

class HierarchyCacheTest : public WorldTest {};

// Reads, from its onDisable, what its object's child and that child's component say.
struct Peek : Component {
    static inline GameObject* child = nullptr;
    static inline std::vector<bool> seen;
    void onDisable() override {
        seen.push_back(child->activeInHierarchy());
        seen.push_back(child->getComponent<Peek>()->isActiveAndEnabled());
    }
};

TEST_F(HierarchyCacheTest, ShownFollowsMovesUnderShownAndHiddenParentsAndCallbacksSeeTheSubtreeChanged) {
    GameObject* shown = world.createObject("Shown");
    GameObject* hidden = world.createObject("Hidden");
    hidden->setActive(false);
    GameObject* a = world.createObject("A", shown);
    GameObject* b = world.createObject("B", a);
    GameObject* c = world.createObject("C", b);
    c->setActive(false);
    GameObject* d = world.createObject("D", c);
    auto shownNow = [&] {
        return std::vector<bool>{a->activeInHierarchy(), b->activeInHierarchy(), c->activeInHierarchy(),
                                 d->activeInHierarchy()};
    };
    using B = std::vector<bool>;
    EXPECT_EQ(shownNow(), (B{true, true, false, false}));
    a->setParent(hidden, false);
    EXPECT_EQ(shownNow(), (B{false, false, false, false}));
    c->setActive(true);   // under a hidden ancestor it stays hidden
    EXPECT_EQ(shownNow(), (B{false, false, false, false}));
    a->setParent(shown, true);
    EXPECT_EQ(shownNow(), (B{true, true, true, true}));
    d->setParent(hidden, false);
    EXPECT_EQ(shownNow(), (B{true, true, true, false}));
    hidden->setActive(true);
    EXPECT_EQ(shownNow(), (B{true, true, true, true}));
    GameObject* e = world.createObject("E", d);   // a child made under a shown parent is shown
    EXPECT_TRUE(e->activeInHierarchy());
    hidden->setActive(false);
    EXPECT_FALSE(e->activeInHierarchy());
    GameObject* f = world.createObject("F", e);   // and under a hidden one is not
    EXPECT_FALSE(f->activeInHierarchy());

    // A callback of the change already sees the whole subtree hidden.
    a->addComponent<Peek>();
    Peek::child = b;
    b->addComponent<Peek>();
    Peek::seen.clear();
    shown->setActive(false);
    EXPECT_EQ(Peek::seen, (B{false, false, false, false}));
}

TEST_F(HierarchyCacheTest, AVolumeBelongsToTheNearestBodyAboveItThroughMovesAndBodiesComingAndGoing) {
    GameObject* player = world.createObject("Player");
    Body* playerBody = player->addComponent<Body>();
    GameObject* wing = world.createObject("Wing", player);
    GameObject* volumeObj = world.createObject("Volume");
    auto* volume = volumeObj->addComponent<CircleCollider>();
    EXPECT_EQ(volume->bodyObject(), nullptr);
    volumeObj->setParent(wing, true);
    EXPECT_EQ(volume->bodyObject(), player);
    Body* own = volumeObj->addComponent<Body>();
    EXPECT_EQ(volume->bodyObject(), volumeObj);   // the nearest one
    world.destroy(own);
    EXPECT_EQ(volume->bodyObject(), volumeObj);   // a removed body counts until it is freed
    frames(1);
    EXPECT_EQ(volume->bodyObject(), player);
    wing->setParent(nullptr, true);
    EXPECT_EQ(volume->bodyObject(), nullptr);
    wing->setParent(player, true);
    world.destroy(playerBody);
    frames(1);
    EXPECT_EQ(volume->bodyObject(), nullptr);
    wing->addComponent<Body>();
    EXPECT_EQ(volume->bodyObject(), wing);
}

TEST_F(HierarchyCacheTest, AVolumeMovedUnderTheBodyStartsItsContactsThereAndOneMovedOutStops) {
    GameObject* player = world.createObject("Player");
    player->addComponent<Body>();
    GameObject* hazard = world.createObject("Hazard");
    hazard->addComponent<CircleCollider>()->radius = 0.5f;
    auto* hazardLog = recorder(hazard, "hazard");
    GameObject* claw = world.createObject("Claw");   // overlaps the hazard, but belongs to no body
    claw->addComponent<CircleCollider>()->radius = 0.5f;
    frames(2);
    EXPECT_TRUE(hazardLog->contacts.empty());
    claw->setParent(player, true);   // same place in the world, now the player's
    frames(1);
    EXPECT_EQ(hazardLog->contacts, (std::vector<std::string>{"Claw"}));
    claw->setParent(nullptr, true);
    frames(1);
    claw->setParent(player, true);   // not touching on the step between: a new contact
    frames(1);
    EXPECT_EQ(hazardLog->contacts, (std::vector<std::string>{"Claw", "Claw"}));
}

}  // namespace
