// The trigger system keeps each volume's shape and its place in the grid between steps. Whatever
// changes a volume (a move of itself or of an ancestor, a turn, a scale, a new size, being hidden,
// moved and shown again, being made or freed) is seen by the next step, and by a query at once.
#include <cmath>
#include <functional>
#include <limits>

#include "tests/engine/WorldFixture.h"
#include "engine/physics/TriggerSystem.h"

using namespace eng;
using testing_world::Recorder;
using testing_world::PlayerWorldTest;

namespace {

using Names = std::vector<std::string>;

class TriggerIndexTest : public PlayerWorldTest {
protected:
    GameObject* hazard(const char* name, Vec3 at, float radius, GameObject* parent = nullptr) {
        return volume(name, at, radius, parent);
    }
    Names pointHits(Vec2 p) {
        Names out;
        for (Collider* c : world.triggers().overlapPoint(world, p)) out.push_back(c->gameObject().name());
        return out;
    }
};

TEST_F(TriggerIndexTest, EachKindOfChangeToAVolumeFarAwayBringsItOntoThePlayerAtTheNextStep) {
    // The volume sits on a child 6 units right of its parent; each case places the parent so that
    // the volume is far from the player, then makes one change that brings it onto the player.
    struct Case {
        const char* name;
        Vec3 parentAt;
        std::function<void(GameObject* parent, GameObject* volume, GameObject* elsewhere)> change;
    };
    const std::vector<Case> cases = {
        {"parent moved", {0, 6, 0}, [](GameObject* p, GameObject*, GameObject*) { p->transform().setLocalPosition({-6, 0, 0}); }},
        {"parent turned", {0, -6, 0}, [](GameObject* p, GameObject*, GameObject*) { p->transform().setLocalEulerAngles({0, 0, 90}); }},
        {"parent scaled", {0, 0, 0}, [](GameObject* p, GameObject*, GameObject*) { p->transform().setLocalScale({0.01f, 1, 1}); }},
        {"volume moved", {0, 6, 0}, [](GameObject*, GameObject* v, GameObject*) { v->transform().setPosition({0.2f, 0, 0}); }},
        {"volume grown", {0, 6, 0}, [](GameObject*, GameObject* v, GameObject*) { v->getComponent<CircleCollider>()->radius = 9; }},
        {"volume offset", {0, 6, 0}, [](GameObject*, GameObject* v, GameObject*) { v->getComponent<CircleCollider>()->offset = {-6, -6, 0}; }},
        {"volume re-parented", {0, 6, 0}, [](GameObject*, GameObject* v, GameObject* e) { v->setParent(e, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playerLog->contacts.clear();
        GameObject* parent = world.createObject("Parent");
        parent->transform().setLocalPosition(c.parentAt);
        GameObject* elsewhere = world.createObject("Elsewhere");
        elsewhere->transform().setLocalPosition({-6, 0, 0});
        GameObject* v = hazard("Far", {6, 0, 0}, 0.3f, parent);
        frames(2);
        EXPECT_TRUE(playerLog->contacts.empty());
        c.change(parent, v, elsewhere);
        frames(1);
        EXPECT_EQ(playerLog->contacts, (Names{"Far"}));
        world.destroy(parent);
        world.destroy(elsewhere);
        frames(1);
    }
}

TEST_F(TriggerIndexTest, AVolumeHiddenMovedWhileHiddenAndShownAgainIsWhereItIsNow) {
    GameObject* h = hazard("H", {0, 5, 0}, 0.3f);
    frames(1);
    h->setActive(false);
    frames(1);
    h->transform().setLocalPosition({0, 0, 0});   // onto the player, unseen
    frames(1);
    EXPECT_TRUE(playerLog->contacts.empty());
    EXPECT_TRUE(pointHits({0, 0.1f}).size() == 1);   // only the player's own box
    h->setActive(true);
    EXPECT_EQ(pointHits({0, 0.1f}), (Names{"Body", "H"}));
    frames(1);
    EXPECT_EQ(playerLog->contacts, (Names{"H"}));
    // Hidden where it touches the player, it meets nothing; shown again, it is a new contact.
    h->setActive(false);
    player->transform().setLocalPosition({0, 3, 0});
    frames(1);
    player->transform().setLocalPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(playerLog->contacts, (Names{"H"}));
    h->setActive(true);
    frames(1);
    EXPECT_EQ(playerLog->contacts, (Names{"H", "H"}));
    auto* volume = h->getComponent<CircleCollider>();
    volume->setEnabled(false);
    frames(1);
    h->transform().setLocalPosition({3, 3, 0});
    volume->setEnabled(true);
    EXPECT_EQ(pointHits({3, 3}), (Names{"H"}));
    EXPECT_EQ(pointHits({0, 0.1f}), (Names{"Body"}));
}

TEST_F(TriggerIndexTest, AQueryBetweenStepsSeesEveryVolumeAsItIsNowInTheOrderTheyWereMade) {
    GameObject* a = hazard("A", {0, 20, 0}, 0.5f);
    GameObject* b = hazard("B", {2, 20, 0}, 0.5f);
    frames(1);
    // After the step: moved in, made, enabled, removed, hidden, in any order.
    b->transform().setLocalPosition({5, 5, 0});
    hazard("C", {5.2f, 5, 0}, 0.5f);
    GameObject* d = hazard("D", {4.8f, 5, 0}, 0.5f);
    d->getComponent<CircleCollider>()->setEnabled(false);
    a->transform().setLocalPosition({5, 5.1f, 0});
    EXPECT_EQ(pointHits({5, 5}), (Names{"A", "B", "C"}));
    d->getComponent<CircleCollider>()->setEnabled(true);
    world.destroy(a);
    b->setActive(false);
    EXPECT_EQ(pointHits({5, 5}), (Names{"C", "D"}));
    frames(1);
    EXPECT_EQ(pointHits({5, 5}), (Names{"C", "D"}));
    EXPECT_EQ(world.triggers().overlapCircle(world, {5, 5}, 0.1f).size(), 2u);
}

TEST_F(TriggerIndexTest, VolumesFarApartTallOrNotFiniteAreStillFound) {
    hazard("High", {0, 1e6f, 0}, 0.5f);
    hazard("Low", {0, -1e6f, 0}, 0.5f);
    GameObject* pole = world.createObject("Pole");
    auto* box = pole->addComponent<BoxCollider>();
    box->size = {0.2f, 400, 0};   // taller than a grid lists by rows
    pole->transform().setLocalPosition({1.5f, 150, 0});
    GameObject* lost = hazard("Lost", {0, 0, 0}, 0.5f);
    lost->transform().setLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    frames(1);
    EXPECT_EQ(pointHits({0, 1e6f}), (Names{"High"}));
    EXPECT_EQ(pointHits({0, -1e6f}), (Names{"Low"}));
    EXPECT_EQ(pointHits({1.5f, 300}), (Names{"Pole"}));
    EXPECT_EQ(pointHits({1.5f, 0}), (Names{"Pole"}));
    // A shape with no finite place contains no point.
    EXPECT_EQ(pointHits({0, 0.1f}), (Names{"Body"}));
    // The player climbs to each in turn: one contact each, as they start to overlap.
    for (float y : {150.0f, 1e6f, -1e6f}) {
        player->transform().setLocalPosition({y == 150.0f ? 1.5f : 0.0f, y, 0});
        frames(1);
    }
    EXPECT_EQ(playerLog->contacts, (Names{"Pole", "High", "Low"}));
}

// On its first contact, removes the other hazard, makes a new one at the player and asks what
// contains the player's centre, all in the middle of the step's deliveries.
struct MidStep : Component {
    GameObject* doomed = nullptr;
    Names seen;
    void onTriggerEnter(Collider&) override {
        if (!doomed) return;
        world().destroy(doomed);
        doomed = nullptr;
        GameObject* fresh = world().createObject("Fresh");
        fresh->addComponent<CircleCollider>()->radius = 0.2f;
        for (Collider* c : world().triggers().overlapPoint(world(), {0, 0})) seen.push_back(c->gameObject().name());
    }
};

TEST_F(TriggerIndexTest, RemovalsAndNewVolumesInTheMiddleOfAStepAreSeenAtOnceAndFreedSafely) {
    auto* mid = player->child(0)->addComponent<MidStep>();
    hazard("First", {0, 0.1f, 0}, 0.3f);
    mid->doomed = hazard("Second", {0, -0.1f, 0}, 0.3f);
    frames(1);
    EXPECT_EQ(playerLog->contacts, (Names{"First"}));   // the removed one is not delivered
    EXPECT_EQ(mid->seen, (Names{"Body", "First", "Fresh"}));
    frames(1);   // the removed one is freed; the new one is met on the next step
    EXPECT_EQ(playerLog->contacts, (Names{"First", "Fresh"}));
    EXPECT_EQ(pointHits({0, 0}), (Names{"Body", "First", "Fresh"}));
}

TEST_F(TriggerIndexTest, VolumesMadeAndFreedOverALongClimbAreFoundOnlyWhileTheyLive) {
    // A shaft climbed for a long way: volumes made above, freed below, their memory reused.
    std::vector<GameObject*> live;
    int seen = 0;
    for (int i = 0; i < 400; ++i) {
        const float y = float(i) * 3;
        live.push_back(hazard("Step", {0, y + 9, 0}, 0.4f));
        player->transform().setLocalPosition({0, y, 0});
        if (live.size() > 6) {
            world.destroy(live.front());
            live.erase(live.begin());
        }
        frames(1);
        seen = static_cast<int>(playerLog->contacts.size());
        ASSERT_EQ(pointHits({0, y + 9}), (Names{"Step"})) << "at step " << i;
    }
    EXPECT_EQ(seen, 397);   // each volume meets the player once, three steps after it was made
    EXPECT_EQ(pointHits({0, 9}), Names{});
}

}  // namespace
