// Trigger volumes: contacts begin once per overlap, only against a body, after the step.
#include "tests/engine/WorldFixture.h"
#include "engine/physics/TriggerSystem.h"

using namespace eng;
using testing_world::Recorder;
using testing_world::PlayerWorldTest;

namespace {

// Each hazard carries a Recorder on its own object, so a test can read both sides of a contact:
// playerLog holds the names the player met, the hazard's Recorder the names that met it.
class TriggerTest : public PlayerWorldTest {
protected:
    // A volume that records its own contacts.
    GameObject* hazard(const char* name, Vec3 at, float radius) {
        GameObject* h = volume(name, at, radius);
        recorder(h, name);
        return h;
    }
};

TEST_F(TriggerTest, ContactBeginsOnceWhenAPairStartsToOverlap) {
    GameObject* bird = hazard("Bird", {0, 3, 0}, 0.3f);
    frames(2);
    EXPECT_TRUE(playerLog->contacts.empty());
    bird->transform().setLocalPosition({0.2f, 0.3f, 0});
    frames(3);   // overlapping for three steps: one contact
    EXPECT_EQ(playerLog->contacts, (std::vector<std::string>{"Bird"}));
    EXPECT_EQ(bird->getComponent<Recorder>()->contacts, (std::vector<std::string>{"Body"}));
    // The step between leaving and coming back is needed: overlaps are compared from step to step,
    // so a move out and back with no step between would pass for one unbroken overlap.
    bird->transform().setLocalPosition({0, 3, 0});
    frames(1);
    bird->transform().setLocalPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(playerLog->contacts.size(), 2u);   // left and came back: a new contact
}

TEST_F(TriggerTest, VolumesWithoutABodyNeverMeetAndDisabledOnesAreIgnored) {
    // The centres are 0.2 apart and the radii add up to 1, so A and B do overlap; they stay silent
    // because neither has a body.
    GameObject* a = hazard("A", {3, 0, 0}, 0.5f);
    GameObject* b = hazard("B", {3.2f, 0, 0}, 0.5f);
    frames(2);
    EXPECT_TRUE(a->getComponent<Recorder>()->contacts.empty());
    EXPECT_TRUE(b->getComponent<Recorder>()->contacts.empty());
    GameObject* c = hazard("C", {0, 0, 0}, 0.2f);
    c->getComponent<CircleCollider>()->setEnabled(false);
    frames(2);
    EXPECT_TRUE(playerLog->contacts.empty());
}

TEST_F(TriggerTest, VolumesFollowTheWorldPoseIncludingMirroring) {
    GameObject* roof = world.createObject("Roof");
    roof->transform().setLocalPosition({-1.0f, 0, 0});
    GameObject* ledge = world.createObject("Ledge", roof);
    auto* box = ledge->addComponent<BoxCollider>();
    box->size = {0.4f, 0.4f, 0};
    box->offset = {-1.5f, 0, 0};   // sticks out to the left, far from the player
    recorder(ledge, "ledge");
    frames(1);
    EXPECT_TRUE(playerLog->contacts.empty());
    roof->transform().setLocalPosition({-1.5f, 0, 0});
    // The half turn about y flips the offset from -1.5 to +1.5, so the box centre lands at -1.5 +
    // 1.5 = 0. Unturned it would sit at -3.
    roof->transform().setLocalEulerAngles({0, 180, 0});   // now the ledge points right, at x = 0
    frames(1);
    EXPECT_EQ(playerLog->contacts, (std::vector<std::string>{"Ledge"}));
}

TEST_F(TriggerTest, PointQueryReturnsEveryEnabledVolumeContainingThePoint) {
    hazard("Near", {1, 1, 0}, 0.5f);
    hazard("Far", {3, 3, 0}, 0.5f);
    auto hits = world.triggers().overlapPoint(world, {1.2f, 1.1f});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject().name(), "Near");
    // Both centres are about 1.41 from the query's centre: outside its radius of 1, but within 1 +
    // 0.5, so touching the circle is enough to be found.
    EXPECT_EQ(world.triggers().overlapCircle(world, {2, 2}, 1.0f).size(), 2u);
    EXPECT_EQ(world.triggers().overlapPoint(world, {0, 0}).size(), 1u);   // the player's own box
}

TEST_F(TriggerTest, ACallbackThatRemovesTheHazardDoesNotBreakDelivery) {
    struct Killer : Component {
        void onTriggerEnter(Collider& other) override { world().destroy(&other.gameObject()); }
    };
    player->child(0)->addComponent<Killer>();
    // Both hazards start to overlap the player in the same step, so one is destroyed while the
    // other's contact may still await delivery.
    hazard("X", {0, 0, 0}, 0.3f);
    hazard("Y", {0.1f, 0, 0}, 0.3f);
    frames(2);
    EXPECT_EQ(world.find("X"), nullptr);
    EXPECT_EQ(world.find("Y"), nullptr);
}

}  // namespace
