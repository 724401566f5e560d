// How each hazard moves, is struck and leaves, on small worlds built around the real templates:
// the bird's ride and dive, the squirrel's run, the spike and bomb ninjas' throw, the roof's two
// pieces and the runner's knock-off, and the left-behind removal they share.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/boosts/BoostController.h"
#include "game/core/GameManager.h"
#include "game/core/Rotator.h"
#include "game/hazards/BirdController.h"
#include "game/hazards/RoofController.h"
#include "game/hazards/SpikeNinja.h"
#include "game/hazards/SquirrelController.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIManager.h"
#include "tests/game/HazardTestWorld.h"

using namespace eng;

namespace {

// A registered field of a component, private ones included.
template <class V>
V& fieldOf(Component* c, const std::string& name) {
    const FieldInfo* f = c->type().field(name);
    if (!f) throw std::runtime_error("no field " + name);
    return *static_cast<V*>(f->address(c));
}

// Hazards are copied in at the heights the test gives; the climber sits on the shelf for its speed.
class HazardWorld : public HazardTestWorld {
protected:
    void SetUp() override {
        buildShelf(11);
        climber = shelf->addComponent<PlayerController>();
        PlayerController::Instance = climber;
        climber->UpwardSpeed = 5.24f;
        obstacles = world.createObject("ObstacleParent");
    }

    GameObject* spawn(const std::string& name, float y) {
        GameObject* h = world.instantiate(library->templateRef(world, "templates/hazards/" + name).get(), obstacles);
        h->transform().setPosition({h->transform().position().x, y, 0});
        return h;
    }
    void playerAt(float y) { player->transform().setLocalPosition({0, y, 0}); }

    GameObject* obstacles = nullptr;
    PlayerController* climber = nullptr;
};

// ---- shared by every hazard

TEST_F(HazardWorld, EveryHazardGoesOnceThePlayerIsMoreThan61Above) {
    // (A bird below the player within 6.1 is put back above it; it is left behind only by a jump.)
    for (const char* name : {"squirrel", "spike_ninja", "roof", "bomb_ninja", "running_ninja"}) {
        playerAt(0);
        ObjectRef h = spawn(name, 0);
        playerAt(6.1f);
        frames(2);
        ASSERT_TRUE(h) << name << " went at exactly 6.1";
        playerAt(6.2f);
        frames(2);
        EXPECT_FALSE(h) << name << " stayed 6.2 below the player";
    }
}

// What the climber can meet is on screen from the moment the hazard is: every trigger sits in the
// shaft and is drawn (a sprite of its own, of its parent or of a child) from the hazard's first frame.
TEST_F(HazardWorld, EveryTriggerIsDrawnFromTheStart) {
    const std::set<std::string> tags = {"Squirrel", "Bird", "Spikes", "Roof", "RunningNinja", "Shield"};
    for (const char* name : {"squirrel", "bird", "spike_ninja", "roof", "bomb_ninja", "running_ninja", "shield_pickup"}) {
        GameObject* h = spawn(name, 30);
        frames(1);
        int triggers = 0;
        std::vector<GameObject*> stack{h};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (GameObject* c : o->children())
                if (!c->removed()) stack.push_back(c);
            if (!tags.count(o->tag())) continue;
            ++triggers;
            EXPECT_TRUE(o->activeInHierarchy()) << name << " " << o->path();
            EXPECT_LE(std::abs(o->transform().position().x), 1.9f) << name << " " << o->path();
            auto drawn = [](GameObject* g) {
                auto* s = g ? g->getComponent<SpriteRenderer>() : nullptr;
                return s && s->enabled() && s->sprite && g->activeInHierarchy();
            };
            bool seen = drawn(o) || drawn(o->parent());
            for (GameObject* c : o->children()) seen = seen || drawn(c);
            EXPECT_TRUE(seen) << name << " " << o->path();
        }
        EXPECT_GT(triggers, 0) << name;
        world.destroy(h);
        frames(1);
    }
}

TEST_F(HazardWorld, HazardsTurnToEitherSide) {
    for (const char* name : {"squirrel", "bird", "spike_ninja", "roof", "running_ninja"}) {
        std::set<int> sides;
        for (int i = 0; i < 24; ++i) {
            GameObject* h = spawn(name, 30);
            sides.insert(static_cast<int>(std::lround(std::abs(h->transform().localEulerAngles().y))));
            world.destroy(h);
            frames(1);
        }
        EXPECT_EQ(sides, (std::set<int>{0, 180})) << name;
    }
}

// A hazard dropped where another stands is lifted 3 units off it a second later; the one already
// there stays, and one dropped a little higher is left alone.
TEST_F(HazardWorld, AHazardDroppedOnAnotherIsLiftedOffIt) {
    for (const char* name : {"squirrel", "bird", "spike_ninja", "roof", "bomb_ninja", "running_ninja"}) {
        for (float above : {0.0f, 1.5f}) {
            GameObject* below = spawn("roof", 20);
            frames(62);
            GameObject* dropped = spawn(name, 20 + above);
            frames(62);
            EXPECT_FLOAT_EQ(below->transform().position().y, 20) << name;
            EXPECT_FLOAT_EQ(dropped->transform().position().y, 20 + above + (above < 1 ? 3 : 0)) << name << above;
            for (GameObject* o : {below, dropped}) world.destroy(o);
            frames(1);
        }
    }
}

// The check's point is the squirrel's own height on the shaft, off the path its runner takes, so
// the runner, wherever it is when the check comes, never lifts its own squirrel.
TEST_F(HazardWorld, ASquirrelIsNeverLiftedByItsOwnRunner) {
    for (float x : {-1.65f, -0.3f, 0.0f, 0.3f, 1.65f}) {
        GameObject* squirrel = spawn("squirrel", 20);
        squirrel->getComponent<SquirrelController>()->setEnabled(false);   // the runner holds still
        GameObject* runner = squirrel->child(0);
        runner->transform().setLocalPosition({x, runner->transform().localPosition().y, 0});
        frames(62);
        EXPECT_FLOAT_EQ(squirrel->transform().position().y, 20) << "runner at x " << x;
        world.destroy(squirrel);
        frames(1);
    }
}

// ---- birds

TEST_F(HazardWorld, ABirdLeftBehindGoesAtTheEndOfThatFrame) {
    playerAt(-10);   // far below: the bird waits where it is
    GameObject* bird = spawn("bird", 0);
    frames(1);
    ObjectRef ref = bird;
    playerAt(6.2f);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(HazardWorld, ASecondBirdRemovesItselfAtCreationAndTheFirstStays) {
    GameObject* first = spawn("bird", 10);
    GameObject* second = spawn("bird", 12);
    EXPECT_TRUE(second->removed());
    EXPECT_FALSE(first->removed());
    frames(1);
    EXPECT_EQ(BirdController::Instance.get(), first->getComponent<BirdController>());
    world.destroy(first);
    frames(1);
    EXPECT_EQ(BirdController::Instance.get(), nullptr);
}

TEST_F(HazardWorld, ABirdWaitsAboveThenRides375AboveThePlayer) {
    GameObject* bird = spawn("bird", 10);
    auto* ctl = bird->getComponent<BirdController>();
    frames(1);
    int wait = fieldOf<int>(ctl, "RandomFollowWait");
    EXPECT_GE(wait, 80);
    EXPECT_LE(wait, 249);
    playerAt(6.2f);   // gap 3.8: still waiting
    frames(5);
    EXPECT_FLOAT_EQ(bird->transform().position().y, 10);
    EXPECT_EQ(fieldOf<int>(ctl, "RandomFollowWait"), wait);
    playerAt(6.25f);   // gap 3.75: rides from this frame on
    frames(1);
    EXPECT_FLOAT_EQ(bird->transform().position().y, 10);
    EXPECT_EQ(fieldOf<int>(ctl, "RandomFollowWait"), wait - 1);
    playerAt(12);   // the bird now below the player, within 6.1: put above it in the same frame
    frames(1);
    EXPECT_FLOAT_EQ(bird->transform().position().y, 15.75f);
    EXPECT_EQ(fieldOf<int>(ctl, "RandomFollowWait"), wait - 2);
}

TEST_F(HazardWorld, ABirdStandsStillWhilePausedOrCountingDown) {
    GameObject* bird = spawn("bird", 10);
    auto* ctl = bird->getComponent<BirdController>();
    frames(1);
    int wait = fieldOf<int>(ctl, "RandomFollowWait");
    for (GameObject* panel : {pausePanel, countDownPanel}) {
        panel->setActive(true);
        playerAt(20);   // more than 6.1 above, and close enough to ride
        frames(3);
        EXPECT_FALSE(bird->removed());
        EXPECT_FLOAT_EQ(bird->transform().position().y, 10);
        EXPECT_EQ(fieldOf<int>(ctl, "RandomFollowWait"), wait);
        panel->setActive(false);
        playerAt(0);
    }
}

TEST_F(HazardWorld, TheRideLastsItsDrawnFramesHalfAsManyUnderABoost) {
    for (bool boosted : {false, true}) {
        boost->IsBoosted = boosted;
        playerAt(0);
        GameObject* bird = spawn("bird", 3);
        auto* ctl = bird->getComponent<BirdController>();
        auto* dive = bird->getComponent<Animator>();
        frames(1);   // first frame: draws the wait and rides once
        int wait = fieldOf<int>(ctl, "RandomFollowWait") + (boosted ? 2 : 1);
        int ride = 1;
        while (!dive->enabled() && ride < 400) {
            frames(1);
            ++ride;
        }
        EXPECT_EQ(ride, boosted ? (wait + 1) / 2 : wait) << boosted;
        world.destroy(bird);
        frames(1);
    }
}

TEST_F(HazardWorld, TheDiveSpeedFollowsTheFastPhaseAndABoostWins) {
    struct Case {
        float upwardSpeed;
        bool boosted;
        float speed;
    };
    for (Case c : {Case{5.24f, false, 1}, Case{7.65f, false, 1}, Case{7.66f, false, 1.75f}, Case{5.24f, true, 2},
                   Case{9.0f, true, 2}}) {
        climber->UpwardSpeed = c.upwardSpeed;
        boost->IsBoosted = c.boosted;
        GameObject* bird = spawn("bird", 3);
        frames(1);
        fieldOf<int>(bird->getComponent<BirdController>(), "RandomFollowWait") = 1;
        frames(1);
        auto* dive = bird->getComponent<Animator>();
        ASSERT_TRUE(dive->enabled());
        EXPECT_FLOAT_EQ(dive->speed, c.speed) << c.upwardSpeed << " " << c.boosted;
        world.destroy(bird);
        frames(1);
    }
}

TEST_F(HazardWorld, ABirdGoes3sAfterItsDiveEvenWhenStruck) {
    GameObject* bird = spawn("bird", 3);
    frames(1);
    fieldOf<int>(bird->getComponent<BirdController>(), "RandomFollowWait") = 1;
    frames(1);   // the dive starts here
    ObjectRef ref = bird;
    frames(60);
    bird->getComponent<BirdController>()->DestoyBirdHere();
    EXPECT_FALSE(bird->child(0)->activeSelf());
    EXPECT_TRUE(bird->child(1)->activeSelf());
    frames(118);   // 2.98 s after the dive began
    EXPECT_TRUE(ref);
    frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(HazardWorld, AStruckBirdShowsItsHitWhereTheBodyWas) {
    GameObject* bird = spawn("bird", 10);
    frames(1);
    GameObject* body = bird->child(0);
    Vec3 at = body->transform().position();
    bird->getComponent<BirdController>()->DestoyBirdHere();
    GameObject* hit = bird->child(1);
    EXPECT_TRUE(hit->activeInHierarchy());
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FLOAT_EQ(hit->transform().position().x, at.x);
    EXPECT_FLOAT_EQ(hit->transform().position().y, at.y);
}

// The dive brings the bird's trigger down to the climber's height on the far wall.
TEST_F(HazardWorld, TheDiveReachesTheClimberOnTheOtherWall) {
    GameObject* bird = spawn("bird", 3);
    frames(1);
    fieldOf<int>(bird->getComponent<BirdController>(), "RandomFollowWait") = 1;
    float side = bird->child(0)->transform().position().x;   // hovers on one side
    bool reached = false;
    for (int f = 0; f < 90 && !reached; ++f) {
        frames(1);
        Vec3 at = bird->find("Body/Bird")->transform().position();
        reached = std::abs(at.y - 0) < 0.3f && std::abs(at.x + (side > 0 ? 1.5f : -1.5f)) < 0.3f;
    }
    EXPECT_TRUE(reached);
}

// ---- squirrels

TEST_F(HazardWorld, ASquirrelRunsWallToWallAndTurnsWithoutMovingOnArrival) {
    GameObject* sq = spawn("squirrel", 20);
    auto* ctl = sq->getComponent<SquirrelController>();
    frames(1);
    GameObject* runner = sq->child(0);
    std::set<float> ends;
    float lastX = runner->transform().localPosition().x;
    bool settled = false;   // the first step heads for the origin: the run's ends are set from the first frame on
    for (int step = 0; step < 80; ++step) {
        Vec3 target = fieldOf<Vec3>(ctl, "TargetPos");
        bool left = fieldOf<bool>(ctl, "IsLeftSide");
        bool arrived = runner->transform().localPosition() == target;
        frames(1);
        float x = runner->transform().localPosition().x;
        if (arrived) {
            EXPECT_FLOAT_EQ(x, lastX) << "the turning step moves nothing";
            EXPECT_NE(fieldOf<bool>(ctl, "IsLeftSide"), left);
            ends.insert(x);
            settled = true;
        } else {
            EXPECT_LE(std::abs(x - lastX), 15.0f / 60 + 1e-5f);
        }
        if (settled) {
            EXPECT_FLOAT_EQ(runner->transform().localPosition().y, 0.42f);
        }
        // It faces the way it runs.
        float facing = runner->transform().localEulerAngles().y;
        EXPECT_NEAR(std::abs(facing), fieldOf<bool>(ctl, "IsLeftSide") ? 180 : 0, 1e-3);
        lastX = x;
    }
    EXPECT_EQ(ends, (std::set<float>{-1.65f, 1.65f}));
}

TEST_F(HazardWorld, ASquirrelHurriesOnlyInTheFastPhaseAndClose) {
    struct Case {
        float upwardSpeed;
        float gap;
        float perStep;
    };
    for (Case c : {Case{7.65f, 0, 15.0f / 60}, Case{7.66f, 3, 37.5f / 60}, Case{7.66f, 3.05f, 15.0f / 60},
                   Case{7.66f, -2, 37.5f / 60}, Case{5.24f, -2, 15.0f / 60}}) {
        climber->UpwardSpeed = c.upwardSpeed;
        playerAt(50 - c.gap);
        GameObject* sq = spawn("squirrel", 50);
        frames(1);
        GameObject* runner = sq->child(0);
        runner->transform().setLocalPosition({0, 0.42f, 0});   // mid-run, far from either end
        float x0 = runner->transform().localPosition().x;
        frames(1);
        EXPECT_NEAR(std::abs(runner->transform().localPosition().x - x0), c.perStep, 1e-4)
            << c.upwardSpeed << " gap " << c.gap;
        world.destroy(sq);
        frames(1);
    }
}

TEST_F(HazardWorld, AStruckSquirrelLeavesItsHitAndRunsOnHidden) {
    GameObject* sq = spawn("squirrel", 20);
    frames(3);
    GameObject* runner = sq->child(0);
    Vec3 at = runner->transform().localPosition();
    sq->getComponent<SquirrelController>()->DestroySquirrelHere();
    EXPECT_FALSE(runner->activeSelf());
    EXPECT_TRUE(sq->child(1)->activeSelf());
    EXPECT_EQ(sq->child(1)->transform().localPosition(), at);
    frames(2);
    EXPECT_NE(runner->transform().localPosition(), at);
}

// ---- spike and bomb ninjas

TEST_F(HazardWorld, BelowAScoreOf8500ANinjaThrowsOnePieceFewer) {
    struct Case {
        const char* name;
        float score;
        int pieces;
    };
    for (Case c : {Case{"spike_ninja", 8499.9f, 2}, Case{"spike_ninja", 8500, 3}, Case{"bomb_ninja", 0, 1},
                   Case{"bomb_ninja", 9000, 2}}) {
        gm->ScoreInt = c.score;
        GameObject* ninja = spawn(c.name, 40);
        frames(1);
        EXPECT_EQ(ninja->child(1)->childCount(), c.pieces) << c.name << " at " << c.score;
        world.destroy(ninja);
        frames(1);
    }
}

TEST_F(HazardWorld, TheThrowStartsOnceTheGapIsAtMost375BelowOrAbove) {
    struct Case {
        float gap;
        bool throws;
    };
    for (Case c : {Case{3.8f, false}, Case{3.75f, true}, Case{0, true}, Case{-2, true}}) {
        playerAt(0);
        GameObject* ninja = spawn("spike_ninja", c.gap);
        frames(1);
        EXPECT_EQ(ninja->child(1)->getComponent<Animator>()->enabled(), c.throws) << c.gap;
        world.destroy(ninja);
        frames(1);
    }
}

TEST_F(HazardWorld, AStruckPieceIsBlankedAndLeavesItsHitWithTheNinja) {
    GameObject* ninja = spawn("spike_ninja", 2);
    frames(20);   // the throw is under way
    GameObject* piece = ninja->find("SpikeParent/Star1");
    ASSERT_NE(piece, nullptr);
    GameObject* hit = piece->child(0);
    GameObject* glow = piece->child(1);
    Vec3 struckAt = piece->transform().position();
    ninja->getComponent<SpikeNinja>()->DestroySpikeHere(piece);
    EXPECT_FALSE(piece->getComponent<Rotator>()->enabled());
    EXPECT_FALSE(piece->getComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(piece->getComponent<Collider>()->enabled());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_TRUE(hit->activeInHierarchy());
    EXPECT_EQ(hit->parent(), ninja);
    EXPECT_NEAR(hit->transform().position().x, struckAt.x, 1e-4);
    EXPECT_NEAR(hit->transform().position().y, struckAt.y, 1e-4);
    frames(10);   // the piece flies on, its hit stays
    EXPECT_NE(piece->transform().position().y, struckAt.y);
    EXPECT_NEAR(hit->transform().position().y, struckAt.y, 1e-4);
    ObjectRef hitRef = hit;
    playerAt(20);
    frames(2);
    EXPECT_FALSE(hitRef) << "the hit goes with the ninja";
}

// ---- roofs and runners

TEST_F(HazardWorld, ARoofKeepsThePieceThatMatchesItsSide) {
    std::set<int> sides;
    for (int i = 0; i < 24; ++i) {
        GameObject* roof = spawn("roof", 30);
        GameObject* pieces = roof->child(0);
        int side = static_cast<int>(std::lround(std::abs(roof->transform().localEulerAngles().y)));
        sides.insert(side);
        // Turned, the first piece goes; unturned, the second.
        ASSERT_EQ(pieces->childCount(), 2);
        EXPECT_EQ(pieces->child(0)->removed(), side == 180);
        EXPECT_EQ(pieces->child(1)->removed(), side == 0);
        GameObject* kept = pieces->child(side == 180 ? 1 : 0);
        frames(1);
        ASSERT_EQ(pieces->childCount(), 1);
        EXPECT_EQ(pieces->child(0), kept);
        world.destroy(roof);
        frames(1);
    }
    EXPECT_EQ(sides, (std::set<int>{0, 180}));
}

TEST_F(HazardWorld, AStruckRoofBreaksOnceAndStays) {
    GameObject* roof = spawn("roof", 30);
    roof->getComponent<RoofController>()->DestroyRoofHere();   // same frame as creation: the kept piece
    frames(1);
    GameObject* piece = roof->child(0)->child(0);
    EXPECT_FALSE(piece->getComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(piece->getComponent<Collider>()->enabled());
    EXPECT_TRUE(piece->child(0)->activeInHierarchy());
    roof->getComponent<RoofController>()->DestroyRoofHere();   // again: nothing new
    frames(30);
    EXPECT_FALSE(roof->removed());
}

TEST_F(HazardWorld, AKnockedOffRunnerLeavesAPoof) {
    GameObject* runner = spawn("running_ninja", 30);
    frames(10);
    GameObject* figure = runner->child(0);
    Vec3 at = figure->transform().position();
    world.destroy(figure);   // as a shield does
    frames(1);
    GameObject* poof = runner->findChild("Poof");
    ASSERT_NE(poof, nullptr);
    EXPECT_TRUE(poof->activeSelf());
    EXPECT_NEAR(poof->transform().position().x, at.x, 0.2f);
    EXPECT_FALSE(runner->removed());
}

}  // namespace
