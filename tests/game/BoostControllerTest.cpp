// The kill counters and boosts where scripts on the play scene cannot look: the content they
// need is reported when the scene loads, the end of a boost stops the foot effect, and a
// controller on its own (no run, no player, no sound) neither counts nor crashes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/render/ParticleEffect.h"
#include "game/GameTypes.h"
#include "game/boosts/BoostController.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerCollider.h"
#include "tests/support/FrameFixture.h"

namespace {

// Builds the boost setup by hand in a bare world, so a test can choose what is absent: the run,
// the player or the sound. The helpers make the counter rows and figures, and frames() from the
// base fixture steps the world that framedWorld() hands it. GoogleTest makes a new fixture object
// for each test, so no pip or boost carries over.
class BoostControllerTest : public test_support::FrameFixture {
protected:
    void SetUp() override {
        eng::registerEngineTypes();
        game::registerGameTypes();
    }

    // A counter row with `pips` pips, all hidden.
    eng::GameObject* row(const std::string& name, int pips) {
        eng::GameObject* r = world.createObject(name);
        // The pips start hidden because a counted kill shows as an active pip; one left active
        // here would read as a kill.
        for (int i = 0; i < pips; ++i) world.createObject("Pip" + std::to_string(i), r)->setActive(false);
        return r;
    }
    // Every field set, three pips a row, every figure hidden.
    BoostController* controller() {
        eng::GameObject* obj = world.createObject("Boosts");
        auto* b = obj->addComponent<BoostController>();
        b->SquirrelParent = row("SquirrelRow", 3);
        b->BirdParent = row("BirdRow", 3);
        b->SpikeParent = row("SpikeRow", 3);
        b->BombParent = row("BombRow", 3);
        b->SqBoost = world.createObject("SqBoost");
        b->BrdBoost = world.createObject("BrdBoost");
        b->SpkBoost = world.createObject("SpkBoost");
        b->BmBoost = world.createObject("BmBoost");
        // The loop goes over the addresses of the fields, so it hides the very objects just
        // assigned and passes over an empty reference.
        for (eng::ObjectRef* f : {&b->SqBoost, &b->BrdBoost, &b->SpkBoost, &b->BmBoost})
            if (*f) (*f)->setActive(false);
        return b;
    }
    eng::World& framedWorld() override { return world; }
    eng::World world;
};

TEST_F(BoostControllerTest, ARowWithTooFewPipsOrAMissingFigureIsReportedWhenTheSceneLoads) {
    // Each case leaves out one thing. The first has two squirrel pips where three are needed, the
    // second has full rows but no bomb figure.
    struct Case {
        int squirrelPips;
        bool bombFigure;
        const char* expected;
    } cases[] = {
        {2, true, "/Boosts: BoostController.SquirrelParent: the counter row needs 3 pips as children, has 2"},
        {3, false, "/Boosts: BoostController.BmBoost: needs the boost object of its kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        eng::LogCapture log;
        // A world per case keeps the failed-load flag of the first case from satisfying the check
        // in the second.
        eng::World w;
        // The batch holds back the content check until endBatch(), when the fields are filled.
        // Checked straight after addComponent, the controller would still have empty fields.
        w.beginBatch();
        eng::GameObject* obj = w.createObject("Boosts");
        auto* b = obj->addComponent<BoostController>();
        auto makeRow = [&](const char* name, int pips) {
            eng::GameObject* r = w.createObject(name);
            for (int i = 0; i < pips; ++i) w.createObject("Pip" + std::to_string(i), r);
            return r;
        };
        b->SquirrelParent = makeRow("SquirrelRow", c.squirrelPips);
        b->BirdParent = makeRow("BirdRow", 3);
        b->SpikeParent = makeRow("SpikeRow", 3);
        b->BombParent = makeRow("BombRow", 3);
        b->SqBoost = w.createObject("SqBoost");
        b->BrdBoost = w.createObject("BrdBoost");
        b->SpkBoost = w.createObject("SpkBoost");
        if (c.bombFigure) b->BmBoost = w.createObject("BmBoost");
        w.endBatch();
        // Exactly one line is expected: a second would mean that a complete field was reported
        // too, or the same gap twice.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(c.expected), std::string::npos) << log.lines()[0].text;
        EXPECT_TRUE(w.sceneLoadFailed());
    }
}

TEST_F(BoostControllerTest, WithNoRunNoPlayerAndNoSoundKillsAreIgnoredAndABoostStillRunsItsCourse) {
    BoostController* b = controller();
    frames(1);
    b->Squirrel_Add();
    b->Squirrel_Add();
    // Three kills would fill a row of three pips and start a boost, as the birds do in the next
    // test. With no run in progress not even the first pip may show.
    b->Squirrel_Add();
    EXPECT_FALSE(b->IsBoosted);
    EXPECT_FALSE(b->SquirrelParent->child(0)->activeSelf());

    b->Boost_BMB();
    EXPECT_TRUE(b->IsBoosted);
    EXPECT_TRUE(b->BmBoost->activeSelf());
    frames(225);
    EXPECT_FALSE(b->IsBoosted);
    EXPECT_FALSE(b->BmBoost->activeSelf());
}

TEST_F(BoostControllerTest, TheEndOfABoostStopsTheFootEffectAndThePlayerCountsAgain) {
    eng::LogCapture quiet;   // GameManager finds no themes here, and says so
    eng::GameObject* gm = world.createObject("GameManager");
    auto* run = gm->addComponent<GameManager>();
    run->setEnabled(false);   // a run in progress, without the scene that GameManager dresses
    run->IsGameStarted = true;
    eng::GameObject* ninja = world.createObject("Ninja");
    eng::GameObject* air = world.createObject("AirPose", ninja);
    eng::GameObject* foot = world.createObject("FootParti");
    auto* effect = foot->addComponent<eng::ParticleEffect>();
    // With no start of its own, the effect plays just because the test calls play(). Looping keeps
    // it from running out by itself, so the stop seen later comes from the end of the boost.
    effect->playOnAwake = false;
    effect->loop = true;
    auto* collider = ninja->addComponent<PlayerCollider>();
    collider->FootParti = effect;
    BoostController* b = controller();
    frames(1);

    effect->play();
    b->Bird_Add();
    b->Bird_Add();
    b->Bird_Add();
    ASSERT_TRUE(b->IsBoosted);
    EXPECT_FALSE(air->activeSelf());   // the boosted figure takes the air pose's place
    EXPECT_TRUE(b->BrdBoost->activeSelf());
    EXPECT_TRUE(effect->isPlaying());
    frames(223);
    EXPECT_FALSE(b->IsBoosted);
    // This asks about emission, so it makes no claim about particles that are already out.
    EXPECT_FALSE(effect->isEmitting());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(b->BirdParent->child(i)->activeSelf());
    // One spike after the boost must light the first pip and leave the second dark, which shows
    // that counting works again and starts from an empty row.
    b->Spike_Add();
    EXPECT_TRUE(b->SpikeParent->child(0)->activeSelf());
    EXPECT_FALSE(b->SpikeParent->child(1)->activeSelf());
}

}  // namespace
