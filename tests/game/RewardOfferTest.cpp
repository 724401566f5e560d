// The first reward offer on the real play scene, online, with the real ad dispatcher: its timings
// in game and real time, the boost its reward grants (also once the panel is gone), what it
// restores, that an ad on screen does not hold its removal, and the check of its pictures when the
// scene loads.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ProviderList.h"
#include "game/boosts/BoostController.h"
#include "game/boosts/FirstRewardOption.h"
#include "game/core/GameManager.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/game/HeardClips.h"
#include "tests/support/FrameFixture.h"

namespace {

class OfferAds : public eng::Component, public AdNetwork {
public:
    int rewarded = 0;
    void InitBanner(const std::string&) override {}
    void ServeInterstitial(const std::string&) override {}
    void ServeRewarded(const std::string&) override { ++rewarded; }
    void SetTestMode(bool) override {}
    void Initialize() override {}
};

// What each booster index grants and sounds like.
struct Booster {
    const char* picture;
    const char* clip;
    eng::ObjectRef BoostController::*figure;
};
const Booster kBoosters[] = {
    {"ui/booster_bomb", "bomb_hit", &BoostController::BmBoost},
    {"ui/booster_spike", "spike_hit", &BoostController::SpkBoost},
    {"ui/booster_bird", "bird_hit", &BoostController::BrdBoost},
    {"ui/booster_squirrel", "squirrel_hit", &BoostController::SqBoost},
};

class RewardOfferTest : public test_support::FrameFixture {
protected:
    void TearDown() override {
        world.reset();
        library.reset();
        AdsManager::IsAdsRunning = false;
        AdsManager::SetNetwork(ProviderList::AdMob, nullptr);
    }

    // The play scene, online, up to the moment the offer shows.
    void launch(bool adsOn, unsigned seed = 7) {
        eng::registerEngineTypes();
        game::registerGameTypes();
        eng::Random::global().seed(seed);
        world = std::make_unique<eng::World>();
        device.setOnline(true);
        world->setDevice(&device);
        world->setAudioOutput(&audio);
        world->prefs().setInt("SoundPref", 1);
        world->prefs().setString("CurrentSelectedBG", "1");
        library = std::make_unique<eng::ContentLibrary>(SKYVOLT_SOURCE_DIR "/content");
        ASSERT_TRUE(library->install(*world));
        audio.clips.clear();
        eng::GameObject* ads = world->createObject("Ads");
        ads->setSurvivesSceneLoad(true);
        dispatcher = ads->addComponent<AdsManager>();
        network = ads->addComponent<OfferAds>();
        AdsManager::SetNetwork(ProviderList::AdMob, network);
        if (adsOn) {
            AdsManager::AdSettings settings;
            settings.AdStatus = true;
            settings.RewardAd_by = "AdMob";
            dispatcher->SetInfos(settings);
        }
        ASSERT_TRUE(world->loadSceneNow("3.GamePlay"));
        panel = GameManager::Instance->FirstRewardOptionObj.get();
        ASSERT_TRUE(panel && !panel->activeSelf());
        ASSERT_TRUE(runUntil([] { return GameManager::Instance->IsGameStarted; }, 400));
        startedAt = world->time().frameCount();
        ASSERT_TRUE(runUntil([this] { return panel->activeSelf(); }, 60));
        shownAt = world->time().frameCount();
        offer = panel->getComponent<FirstRewardOption>();
        ASSERT_TRUE(offer);
    }

    eng::World& framedWorld() override { return *world; }
    bool panelGone() const { return !GameManager::Instance->FirstRewardOptionObj; }
    int offered() const {
        auto* img = panel->find("Panel/Picture")->getComponent<eng::Image>();
        for (int i = 0; i < 4; ++i)
            if (img->sprite && img->sprite->name == kBoosters[i].picture) return i;
        return -1;
    }

    eng::LogCapture log;   // the dispatcher reports the networks this test leaves out
    headless::HeadlessDevice device;
    HeardClips audio;
    std::unique_ptr<eng::ContentLibrary> library;
    std::unique_ptr<eng::World> world;
    AdsManager* dispatcher = nullptr;
    OfferAds* network = nullptr;
    eng::GameObject* panel = nullptr;
    FirstRewardOption* offer = nullptr;
    long startedAt = 0;
    long shownAt = 0;
};

TEST_F(RewardOfferTest, LeftAloneItShowsInSlowMotionAndGoesAfterPointSevenSecondsOfGameTime) {
    ASSERT_NO_FATAL_FAILURE(launch(false));
    EXPECT_EQ(shownAt - startedAt, 15);   // 0.25 s after the run begins
    const float step = 1.0f / 60.0f;
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.15f);
    EXPECT_FLOAT_EQ(world->time().fixedDeltaTime(), step * 0.15f);
    EXPECT_FALSE(GameManager::Instance->CanJump);
    const double gameFrom = world->time().time();
    const double realFrom = world->time().realTime();
    ASSERT_TRUE(runUntil([this] { return panelGone(); }, 400));
    EXPECT_NEAR(world->time().time() - gameFrom, 0.7, 0.01);
    EXPECT_NEAR(world->time().realTime() - realFrom, 0.7 / 0.15, 0.02);   // about 4.7 s
    EXPECT_TRUE(GameManager::Instance->CanJump);
    EXPECT_TRUE(GameManager::Instance->Topper->activeSelf());
    EXPECT_EQ(world->time().timeScale(), 1);
    EXPECT_FLOAT_EQ(world->time().fixedDeltaTime(), step);
    EXPECT_FALSE(BoostController::Instance->IsBoosted);
}

// Over a handful of seeds every booster comes up; each one's reward starts its own boost at once,
// in normal time, and its sound plays twice (on showing and on the reward).
TEST_F(RewardOfferTest, TheRewardStartsTheOfferedBoostAtOnce) {
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 40 && seen.size() < 4; ++seed) {
        ASSERT_NO_FATAL_FAILURE(launch(true, seed));
        const int kind = offered();
        ASSERT_GE(kind, 0) << "the picture is one of the four";
        if (!seen.insert(kind).second) continue;
        SCOPED_TRACE(kBoosters[kind].picture);
        EXPECT_EQ(audio.count(kBoosters[kind].clip), 1);
        frames(30);
        offer->ShowRewardAd();
        EXPECT_EQ(network->rewarded, 1);
        EXPECT_TRUE(panel->activeSelf());   // left as it is while the ad runs
        dispatcher->AfterRV();
        BoostController* boosts = BoostController::Instance.get();
        EXPECT_TRUE(boosts->IsBoosted);
        EXPECT_TRUE((boosts->*kBoosters[kind].figure)->activeSelf());
        EXPECT_EQ(audio.count(kBoosters[kind].clip), 2);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(GameManager::Instance->CanJump);
        EXPECT_EQ(world->time().timeScale(), 1);
        EXPECT_FLOAT_EQ(world->time().fixedDeltaTime(), 1.0f / 60.0f);
        // The boost runs its 3.7 s in normal time; the hidden panel is still removed when due.
        frames(60 * 3);
        EXPECT_TRUE(boosts->IsBoosted);
        EXPECT_TRUE(panelGone());
        frames(60);
        EXPECT_FALSE(boosts->IsBoosted);
    }
    EXPECT_EQ(seen.size(), 4u);
}

// An ad on screen does not hold the removal: 0.7 s of game time after showing the panel goes and
// the run is released, even if the ad network never reports back. A reward that comes after that
// still starts the offered boost, with its sound; one that never comes leaves the run as it is.
TEST_F(RewardOfferTest, TheRemovalComesOnTimeWhateverTheAdDoesAndALateRewardStillCounts) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded late" : "never reported back");
        ASSERT_NO_FATAL_FAILURE(launch(true));
        const int kind = offered();
        ASSERT_GE(kind, 0);
        const double shownAtGame = world->time().time();
        frames(60);   // 0.15 s of game time
        offer->ShowRewardAd();
        ASSERT_TRUE(AdsManager::IsAdsRunning);
        ASSERT_TRUE(runUntil([this] { return panelGone(); }, 400));
        EXPECT_NEAR(world->time().time() - shownAtGame, 0.7, 0.01);
        EXPECT_TRUE(GameManager::Instance->CanJump);
        EXPECT_EQ(world->time().timeScale(), 1);
        EXPECT_FLOAT_EQ(world->time().fixedDeltaTime(), 1.0f / 60.0f);
        frames(60 * 30);   // a 30 s ad
        EXPECT_FALSE(BoostController::Instance->IsBoosted);
        if (rewarded) {
            dispatcher->AfterRV();
            EXPECT_TRUE(BoostController::Instance->IsBoosted);
            EXPECT_TRUE((BoostController::Instance.get()->*kBoosters[kind].figure)->activeSelf());
            EXPECT_EQ(audio.count(kBoosters[kind].clip), 2);
        } else {
            EXPECT_TRUE(AdsManager::IsAdsRunning);
            EXPECT_EQ(audio.count(kBoosters[kind].clip), 1);
        }
        EXPECT_EQ(world->time().timeScale(), 1);
    }
}

// The panel starts hidden, yet a wrong list of pictures is reported as the scene loads.
TEST(RewardOfferContent, AllBoostersMustHoldExactlyFourPictures) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    eng::ContentLibrary library(SKYVOLT_SOURCE_DIR "/content");
    const eng::SpriteAsset* picture = library.sprite("ui/booster_bomb");
    ASSERT_TRUE(picture);
    for (size_t count : {0u, 3u, 4u, 5u}) {
        SCOPED_TRACE(count);
        eng::LogCapture log;
        eng::World world;
        world.beginBatch();
        eng::GameObject* obj = world.createObject("Offer");
        obj->setActive(false);
        auto* offer = obj->addComponent<FirstRewardOption>();
        offer->MyImg = world.createObject("Picture", obj)->addComponent<eng::Image>();
        offer->AllBoosters.assign(count, picture);
        world.endBatch();
        EXPECT_EQ(world.sceneLoadFailed(), count != 4);
        if (count != 4) {
            EXPECT_TRUE(log.contains("FirstRewardOption.AllBoosters: needs exactly 4 pictures (bomb, spike, bird, "
                                     "squirrel), has " +
                                     std::to_string(count)));
        }
        EXPECT_FALSE(obj->activeSelf());
    }
}

}  // namespace
