// The in-run screens on the real play scene, with the real ad dispatcher. With ads switched on the
// network is the test's own, which holds every request until the test ends it as a network would:
// a reward (AfterRV), no reward (StartSound) or the end of an interstitial (AfterInterAd).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ProviderList.h"
#include "game/core/GameManager.h"
#include "game/hazards/ObstacleGenerator.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIManager.h"
#include "game/state/RunState.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/game/HeardClips.h"
#include "tests/support/FrameFixture.h"

namespace {

// The screens' one-shot effects heard since the last clear, without the loops and numbered variants.
std::vector<std::string> effects(const HeardClips& audio) {
    std::vector<std::string> out;
    for (const auto& c : audio.clips)
        if (c == "button" || c == "fail_pop") out.push_back(c);
    return out;
}

// A network that keeps every request on screen until the test ends it.
class HeldAds : public eng::Component, public AdNetwork {
public:
    int interstitials = 0;
    int rewarded = 0;
    void InitBanner(const std::string&) override {}
    void ServeInterstitial(const std::string&) override { ++interstitials; }
    void ServeRewarded(const std::string&) override { ++rewarded; }
    void SetTestMode(bool) override {}
    void Initialize() override {}
};

class UiScreensTest : public test_support::FrameFixture {
protected:
    void TearDown() override {
        world.reset();
        library.reset();
        AdsManager::IsAdsRunning = false;
        UIManager::islooponce = false;
        AdsManager::SetNetwork(ProviderList::AdMob, nullptr);
    }

    // The play scene after the launch's dispatcher, with ads on (through the held network) or off.
    void launch(bool online, bool adsOn) {
        eng::registerEngineTypes();
        game::registerGameTypes();
        eng::Random::global().seed(7);
        world = std::make_unique<eng::World>();
        device.setOnline(online);
        world->setDevice(&device);
        world->setAudioOutput(&audio);
        world->prefs().setInt("SoundPref", 1);
        world->prefs().setString("CurrentSelectedBG", "1");
        library = std::make_unique<eng::ContentLibrary>(SKYVOLT_SOURCE_DIR "/content");
        ASSERT_TRUE(library->install(*world));
        // The home scene is stood in for by an empty one: only which scene was asked for matters.
        world->setSceneBuilder([this](eng::World& w, const std::string& scene) {
            loads.push_back(scene);
            return scene == "2.Home" ? true : library->buildScene(w, scene);
        });
        eng::GameObject* ads = world->createObject("Ads");
        ads->setSurvivesSceneLoad(true);
        dispatcher = ads->addComponent<AdsManager>();
        network = ads->addComponent<HeldAds>();
        AdsManager::SetNetwork(ProviderList::AdMob, network);
        if (adsOn) {
            AdsManager::AdSettings settings;
            settings.AdStatus = true;
            settings.InterAd_by = settings.RewardAd_by = "AdMob";
            dispatcher->SetInfos(settings);
        }
        ASSERT_TRUE(world->loadSceneNow("3.GamePlay"));
        loads.clear();
        ui = UIManager::Instance.get();
        player = PlayerController::Instance.get();
        ASSERT_TRUE(ui && player && GameManager::Instance);
    }

    eng::World& framedWorld() override { return *world; }
    // Playing, jumps allowed (past the first reward offer when online).
    void play() { ASSERT_TRUE(runUntil([] { return GameManager::Instance->CanJump; }, 800)); }
    // A fall, up to the save-me offer (online) or the fail screen (offline).
    void fall() {
        player->FallDownPlayer();
        ASSERT_TRUE(runUntil([this] { return ui->SaveMePanel->activeSelf() || ui->FailedPanel->activeSelf(); },
                             200));
    }
    eng::GameObject* hazardParent() { return world->find("ObstacleParent"); }
    void addHazard() {
        auto* generator = world->findObjectOfType<ObstacleGenerator>();
        ASSERT_TRUE(generator && !generator->ObjectList.empty());
        eng::GameObject* h = world->instantiate(generator->ObjectList[0].get(), hazardParent());
        h->transform().setPosition({0, player->transform().position().y + 30, 0});
    }
    float height() const { return player->transform().position().y; }
    bool countDownShowing() const { return GameManager::Instance->CountDownText->gameObject().parent()->activeSelf(); }

    eng::LogCapture log;   // the dispatcher reports the networks this test leaves out
    headless::HeadlessDevice device;
    HeardClips audio;
    std::unique_ptr<eng::ContentLibrary> library;
    std::unique_ptr<eng::World> world;
    std::vector<std::string> loads;
    AdsManager* dispatcher = nullptr;
    HeldAds* network = nullptr;
    UIManager* ui = nullptr;
    PlayerController* player = nullptr;
};

// ---- pause

TEST_F(UiScreensTest, PauseHoldsTheClimbAndContinueClearsHazardsAndCountsDownFromThere) {
    ASSERT_NO_FATAL_FAILURE(launch(false, false));
    ASSERT_NO_FATAL_FAILURE(play());
    frames(60);
    ASSERT_NO_FATAL_FAILURE(addHazard());
    ASSERT_NO_FATAL_FAILURE(addHazard());
    ui->OnPause();
    EXPECT_TRUE(RunState::Paused());
    const float pausedAt = height();
    const float score = GameManager::Instance->ScoreInt;
    frames(120);
    EXPECT_EQ(height(), pausedAt);
    EXPECT_EQ(GameManager::Instance->ScoreInt, score);
    EXPECT_EQ(hazardParent()->childCount(), 2);

    ui->Continue();
    EXPECT_FALSE(RunState::Paused());
    EXPECT_EQ(height(), pausedAt);
    EXPECT_FALSE(GameManager::Instance->IsGameStarted);
    EXPECT_TRUE(countDownShowing());
    frames(7);   // hazards go 0.1 s after the sweep
    EXPECT_EQ(hazardParent()->childCount(), 0);
    // A full count-down: "3", "2", "1", "Go!" and a second more, standing still all along.
    int counted = 0;
    while (!GameManager::Instance->IsGameStarted && counted < 400) {
        frames(1);
        ++counted;
    }
    EXPECT_GE(counted, 180);
    EXPECT_EQ(height(), pausedAt);
    EXPECT_TRUE(GameManager::Instance->Topper->activeSelf());
    frames(30);
    EXPECT_GT(height(), pausedAt);
}

TEST_F(UiScreensTest, TopBarButtonsDoNothingDuringTheCountDownOrAfterAFall) {
    ASSERT_NO_FATAL_FAILURE(launch(true, true));
    frames(5);
    ASSERT_TRUE(countDownShowing());
    audio.clips.clear();
    ui->OnPause();
    ui->OnShield();
    EXPECT_FALSE(RunState::Paused());
    EXPECT_EQ(network->rewarded, 0);
    EXPECT_TRUE(effects(audio).empty());

    ASSERT_NO_FATAL_FAILURE(play());
    player->FallDownPlayer();
    frames(1);
    ui->OnPause();
    ui->OnShield();
    EXPECT_FALSE(RunState::Paused());
    EXPECT_EQ(network->rewarded, 0);
}

// ---- the shield bought with an ad

TEST_F(UiScreensTest, ShieldComesOnlyWithTheReward) {
    ASSERT_NO_FATAL_FAILURE(launch(true, true));
    ASSERT_NO_FATAL_FAILURE(play());
    PlayerCollider* collider = PlayerCollider::Instance.get();
    ASSERT_TRUE(collider);
    ui->OnShield();
    EXPECT_EQ(network->rewarded, 1);
    EXPECT_TRUE(AdsManager::IsAdsRunning);
    dispatcher->StartSound();   // closed without the reward
    EXPECT_FALSE(collider->IsShilded);

    ui->OnShield();
    EXPECT_EQ(network->rewarded, 2);
    dispatcher->AfterRV();
    EXPECT_TRUE(collider->IsShilded);
    EXPECT_FALSE(AdsManager::IsAdsRunning);
}

// ---- the save-me offer

TEST_F(UiScreensTest, RevivesAsOftenAsAnAdIsWatchedAndTheTimerWaitsForTheAd) {
    ASSERT_NO_FATAL_FAILURE(launch(true, true));
    ASSERT_NO_FATAL_FAILURE(play());
    for (int revive = 0; revive < 2; ++revive) {
        SCOPED_TRACE(revive);
        frames(60);
        ASSERT_NO_FATAL_FAILURE(addHazard());
        const float fellAt = height();
        ASSERT_NO_FATAL_FAILURE(fall());
        ASSERT_TRUE(ui->SaveMePanel->activeSelf());
        EXPECT_FALSE(GameManager::Instance->Topper->activeSelf());
        frames(60);   // a second of the five
        ui->WatchAdToRevive();
        EXPECT_TRUE(AdsManager::IsAdsRunning);
        const float fill = ui->SaveFill->fillAmount();
        EXPECT_NEAR(fill, 0.8f, 0.01f);
        frames(600);   // a long ad: the offer waits
        EXPECT_EQ(ui->SaveFill->fillAmount(), fill);
        EXPECT_TRUE(ui->SaveMePanel->activeSelf());
        EXPECT_FALSE(ui->FailedPanel->activeSelf());

        dispatcher->AfterRV();
        EXPECT_FALSE(ui->SaveMePanel->activeSelf());
        EXPECT_FALSE(player->IsLevelFailed);
        EXPECT_FLOAT_EQ(height(), fellAt);
        EXPECT_TRUE(countDownShowing());
        EXPECT_EQ(world->time().timeScale(), 1);
        frames(7);
        EXPECT_EQ(hazardParent()->childCount(), 0);
        ASSERT_NO_FATAL_FAILURE(play());
        ASSERT_TRUE(runUntil([] { return GameManager::Instance->IsGameStarted; }, 400));
        frames(16);   // the offer has gone, so the run is released 0.25 s after it begins
        EXPECT_TRUE(GameManager::Instance->CanJump);
        EXPECT_TRUE(GameManager::Instance->Topper->activeSelf());
    }
    EXPECT_EQ(network->rewarded, 2);
}

TEST_F(UiScreensTest, AnAdEndingWithoutRewardLeavesTheOfferToRunOut) {
    ASSERT_NO_FATAL_FAILURE(launch(true, true));
    ASSERT_NO_FATAL_FAILURE(play());
    ASSERT_NO_FATAL_FAILURE(fall());
    ui->WatchAdToRevive();
    frames(120);
    dispatcher->StartSound();
    EXPECT_TRUE(ui->SaveMePanel->activeSelf());
    EXPECT_TRUE(player->IsLevelFailed);
    int left = 0;
    while (ui->SaveMePanel->activeSelf() && left < 400) {
        frames(1);
        ++left;
    }
    EXPECT_NEAR(left, 300, 2);   // the whole five seconds, the ad's two not counted
    EXPECT_TRUE(ui->FailedPanel->activeSelf());
}

// Which sounds each way to the fail screen makes, in order; a run that reached the best adds a
// button sound with the badge.
TEST_F(UiScreensTest, FailScreenSounds) {
    struct Case {
        const char* name;
        bool timeOut;
        bool best;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"timer runs out, new best", true, true, {"fail_pop", "button"}},
        {"timer runs out", true, false, {"fail_pop"}},
        {"declined, new best", false, true, {"button", "button", "fail_pop"}},
        {"declined", false, false, {"button", "fail_pop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(launch(true, false));
        if (!c.best) world->prefs().setInt("HighScore", 100000);
        ASSERT_NO_FATAL_FAILURE(play());
        ASSERT_NO_FATAL_FAILURE(fall());
        audio.clips.clear();
        if (c.timeOut)
            ASSERT_TRUE(runUntil([this] { return ui->FailedPanel->activeSelf(); }, 400));
        else
            ui->ReviveNoThanks();
        EXPECT_EQ(effects(audio), c.heard);
        EXPECT_EQ(ui->NewHighScoreText->activeSelf(), c.best);
        EXPECT_EQ(world->time().timeScale(), 1);
    }
}

// ---- leaving the scene

TEST_F(UiScreensTest, EachWayOutWaitsForItsInterstitialAndLoadsItsScene) {
    struct Case {
        const char* name;
        std::function<void(UIManager&)> button;
        bool fromPause;
        const char* scene;
    };
    const Case cases[] = {
        {"Retry", [](UIManager& u) { u.Retry(); }, false, "3.GamePlay"},
        {"Home", [](UIManager& u) { u.Home(); }, false, "2.Home"},
        {"Restart", [](UIManager& u) { u.Restart(); }, true, "3.GamePlay"},
        {"OnHome", [](UIManager& u) { u.OnHome(); }, true, "2.Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(launch(true, true));
        ASSERT_NO_FATAL_FAILURE(play());
        if (c.fromPause) {
            ui->OnPause();
        } else {
            device.setOnline(false);   // straight to the fail screen
            ASSERT_NO_FATAL_FAILURE(fall());
            device.setOnline(true);
        }
        c.button(*ui);
        EXPECT_EQ(network->interstitials, 1);
        EXPECT_TRUE(AdsManager::IsAdsRunning);
        frames(30);
        EXPECT_TRUE(loads.empty());   // the ad is still on screen
        dispatcher->AfterInterAd();
        frames(1);
        EXPECT_EQ(loads, std::vector<std::string>{c.scene});
        EXPECT_FALSE(AdsManager::IsAdsRunning);
    }
}

// A network that reports the end of one interstitial twice loads the next scene once; and a
// continuation that comes late, once the guard is set, loads nothing.
TEST_F(UiScreensTest, AContinuationDeliveredTwiceLoadsOnce) {
    ASSERT_NO_FATAL_FAILURE(launch(false, false));
    ASSERT_NO_FATAL_FAILURE(fall());
    ui->Retry();
    EXPECT_TRUE(UIManager::islooponce);
    ui->type().method("AfterRetry")->call(ui, {});
    ui->type().method("AfterHome")->call(ui, {});
    frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"3.GamePlay"});

    ASSERT_NO_FATAL_FAILURE(launch(true, true));
    device.setOnline(false);
    ASSERT_NO_FATAL_FAILURE(fall());
    device.setOnline(true);
    ui->Home();
    dispatcher->AfterInterAd();
    dispatcher->AfterInterAd();
    frames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"2.Home"});
    EXPECT_TRUE(UIManager::islooponce);
}

// ---- content

TEST_F(UiScreensTest, ThePlaySceneMustStartWithItsPanelsHiddenAndEveryFieldSet) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    struct Case {
        const char* name;
        std::function<void(UIManager&)> spoil;
        const char* line;
    };
    const Case cases[] = {
        {"pause panel shown", [](UIManager& u) { u.PausePanel->setActive(true); }, "UIManager.PausePanel: must start hidden"},
        {"fail screen shown", [](UIManager& u) { u.FailedPanel->setActive(true); }, "UIManager.FailedPanel: must start hidden"},
        {"no shield button", [](UIManager& u) { u.ShieldObj = nullptr; }, "UIManager.ShieldObj: must be set"},
        {"no timer fill", [](UIManager& u) { u.SaveFill = nullptr; }, "UIManager.SaveFill: must be set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        eng::World w;
        w.beginBatch();
        eng::GameObject* root = w.createObject("Screens");
        auto* u = root->addComponent<UIManager>();
        auto panel = [&](const char* name) {
            eng::GameObject* p = w.createObject(name, root);
            p->setActive(false);
            return p;
        };
        u->PausePanel = panel("Pause");
        u->SaveMePanel = panel("SaveMe");
        u->FailedPanel = panel("Failed");
        u->NewHighScoreText = w.createObject("Badge", root);
        u->CurrentScore = w.createObject("Score", root)->addComponent<eng::Text>();
        u->HighScore = w.createObject("Best", root)->addComponent<eng::Text>();
        u->CountDownText = w.createObject("Seconds", root)->addComponent<eng::Text>();
        u->SaveFill = w.createObject("Fill", root)->addComponent<eng::Image>();
        u->ShieldObj = w.createObject("Shield", root)->addComponent<eng::Button>();
        c.spoil(*u);
        w.endBatch();
        EXPECT_TRUE(w.sceneLoadFailed());
        EXPECT_TRUE(log.contains(c.line)) << (log.lines().empty() ? "" : log.lines().front().text);
    }
}

}  // namespace
