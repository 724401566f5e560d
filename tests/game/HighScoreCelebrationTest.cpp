// The best-score marker on the real play scene: where it stands, and its celebration step by step
// (sound, effect, time scale and physics step at each of the eleven steps), once only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "game/GameTypes.h"
#include "game/boosts/HighScoreManage.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/game/HeardClips.h"
#include "tests/support/FrameFixture.h"

namespace {

class HighScoreCelebrationTest : public test_support::FrameFixture {
protected:
    void TearDown() override {
        world.reset();
        library.reset();
    }
    // The play scene, offline, with `best` stored.
    void load(int best) {
        eng::registerEngineTypes();
        game::registerGameTypes();
        eng::Random::global().seed(7);
        world = std::make_unique<eng::World>();
        device.setOnline(false);
        world->setDevice(&device);
        world->setAudioOutput(&audio);
        world->prefs().setInt("SoundPref", 1);
        world->prefs().setString("CurrentSelectedBG", "1");
        if (best) world->prefs().setInt("HighScore", best);
        library = std::make_unique<eng::ContentLibrary>(SKYVOLT_SOURCE_DIR "/content");
        ASSERT_TRUE(library->install(*world));
        ASSERT_TRUE(world->loadSceneNow("3.GamePlay"));
    }
    eng::World& framedWorld() override { return *world; }
    eng::GameObject* marker() const { return world->findByPath("/BestMarker"); }
    int shownEffects() const {
        int n = 0;
        for (int i = 1; i <= HighScoreManage::kEffects; ++i) n += marker()->child(i)->activeSelf();
        return n;
    }

    headless::HeadlessDevice device;
    HeardClips audio;
    std::unique_ptr<eng::ContentLibrary> library;
    std::unique_ptr<eng::World> world;
};

TEST_F(HighScoreCelebrationTest, TheMarkerStandsTwoUnitsBelowTheStoredBest) {
    struct Case {
        int best;
        float height;
    };
    for (Case c : {Case{1234, 121}, Case{200, 18}, Case{19, -1}, Case{9, -2}, Case{1, -2}}) {
        SCOPED_TRACE(c.best);
        ASSERT_NO_FATAL_FAILURE(load(c.best));
        ASSERT_TRUE(marker());
        EXPECT_EQ(marker()->transform().position().y, c.height);
        EXPECT_EQ(marker()->transform().position().x, 0);
    }
    ASSERT_NO_FATAL_FAILURE(load(0));
    frames(2);
    EXPECT_FALSE(marker()) << "no stored best, nothing to mark";
    EXPECT_EQ(audio.count("highscore"), 0);
}

// A best of 9 puts the marker below the climber, so the celebration starts on the first frame.
// Each step: one sound, one more effect; steps 0.1 s of game time apart, half speed until the
// tenth wait is over; then the time scale and step recorded on the first frame come back.
TEST_F(HighScoreCelebrationTest, ElevenStepsInSlowMotionThenTheRecordedTimeComesBack) {
    ASSERT_NO_FATAL_FAILURE(load(9));
    world->time().setTimeScale(0.8f);   // what the marker's first frame records
    world->time().setFixedDeltaTime(0.02f);
    struct Seen {
        int sounds;
        int effects;
        float scale;
        float step;
        double at;
        int last;   // the highest effect shown
    };
    auto seen = [this] {
        int last = 0;
        for (int i = 1; i <= HighScoreManage::kEffects; ++i)
            if (marker()->child(i)->activeSelf()) last = i;
        return Seen{audio.count("highscore"), shownEffects(), world->time().timeScale(),
                    world->time().fixedDeltaTime(), world->time().time(), last};
    };
    frames(1);   // the first frame starts the celebration with its first step
    std::vector<Seen> steps{seen()};
    for (int i = 0; i < 400 && steps.size() < 11; ++i) {
        frames(1);
        if (shownEffects() != steps.back().effects) steps.push_back(seen());
    }
    ASSERT_EQ(steps.size(), 11u);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].sounds, static_cast<int>(i) + 1);
        EXPECT_EQ(steps[i].effects, static_cast<int>(i) + 1);
        EXPECT_EQ(steps[i].last, static_cast<int>(i) + 1);   // children 1 to i + 1, in order
        const bool slow = i < 10;
        EXPECT_FLOAT_EQ(steps[i].scale, slow ? 0.5f : 0.8f);
        EXPECT_FLOAT_EQ(steps[i].step, slow ? 0.01f : 0.02f);
        if (i > 0) {
            EXPECT_NEAR(steps[i].at - steps[i - 1].at, 0.1, 1e-6);
        }
    }
    frames(6);   // the last wait, at the restored speed
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.8f);
    EXPECT_FLOAT_EQ(world->time().fixedDeltaTime(), 0.02f);
    // Nothing more: the look and the effects stay, the routine is over.
    frames(600);
    EXPECT_EQ(audio.count("highscore"), 11);
    EXPECT_EQ(shownEffects(), HighScoreManage::kEffects);
    EXPECT_TRUE(marker()->child(0)->activeSelf());
}

TEST_F(HighScoreCelebrationTest, TheCelebrationStartsThreeUnitsShortOfTheMarkerAndOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(load(200));   // marker at 18
    eng::GameObject* player = world->findWithTag("Player");
    ASSERT_TRUE(player);
    int framesRun = 0;
    while (audio.count("highscore") == 0 && framesRun < 1200) {
        frames(1);
        ++framesRun;
    }
    ASSERT_EQ(audio.count("highscore"), 1);
    EXPECT_GE(player->transform().position().y, 15.0f);
    EXPECT_LT(player->transform().position().y, 15.2f);
    frames(200);
    EXPECT_EQ(audio.count("highscore"), 11);
    // Back down below the marker and up past it again: no second celebration.
    player->transform().setPosition({0, 10, 0});
    frames(120);
    EXPECT_EQ(audio.count("highscore"), 11);
}

TEST(HighScoreContent, TheMarkerNeedsItsLookAndElevenEffects) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    eng::LogCapture log;
    eng::World world;
    world.beginBatch();
    world.createObject("Player")->setTag("Player");
    eng::GameObject* obj = world.createObject("Marker");
    obj->addComponent<HighScoreManage>();
    for (int i = 0; i < 11; ++i) world.createObject("Part", obj);
    world.endBatch();
    EXPECT_TRUE(world.sceneLoadFailed());
    EXPECT_TRUE(log.contains("HighScoreManage.children: needs its look and 11 effects (12 children), has 11"));
}

}  // namespace
