#pragma once
// A world holding the game's real content (content/ of the source tree) for the home screen,
// loading screen and shop tests, with outputs that record what the player would hear, feel and see
// opened: every clip started, every haptic pulse, every web page. Scene loads go through the real
// content library except the play scene, which is only recorded (the tests end at its door).
// Ad networks are the test's own: one that grants every rewarded ad at once, or one with no ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "game/GameTypes.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ProviderList.h"
#include "game/screens/HomeController.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/game/HeardClips.h"
#include "tests/support/FrameFixture.h"

namespace home_test {

inline const std::string kContent = std::string(SKYVOLT_SOURCE_DIR) + "/content";

class RecordingHaptics : public eng::Haptics {
public:
    std::vector<eng::HapticPreset> pulses;
    void play(eng::HapticPreset p) override { pulses.push_back(p); }
};

// An ad network of the test. Granting: every rewarded ad is watched to its end at once. NoAd:
// it has nothing and passes the request on. Hold: the ad stays "on screen" until the test ends it.
class TestNetwork : public eng::Component, public AdNetwork {
public:
    enum class Mode { Grant, NoAd, Hold };
    Mode mode = Mode::Grant;
    int banners = 0;
    int rewarded = 0;

    void InitBanner(const std::string&) override { ++banners; }
    void ServeInterstitial(const std::string& rest) override { AdsManager::ShowNextProvider(AdKind::Interstitial, rest); }
    void ServeRewarded(const std::string& rest) override {
        ++rewarded;
        if (mode == Mode::Grant) AdsManager::Instance->AfterRV();
        else if (mode == Mode::NoAd) AdsManager::ShowNextProvider(AdKind::Rewarded, rest);
    }
    void SetTestMode(bool) override {}
    void Initialize() override {}
};

class HomeTestWorld : public test_support::FrameFixture {
protected:
    void SetUp() override {
        eng::registerEngineTypes();
        game::registerGameTypes();
        HomeController::ReviewInt = 0;
        HomeController::isshowBanner = false;
        AdsManager::IsAdsRunning = false;
        world.setDevice(&device);
        world.setAudioOutput(&audio);
        world.setHaptics(&haptics);
        world.setPrefs(&prefs);
        device.onUrl = [this](const std::string& url) { pages.push_back(url); };
        ASSERT_TRUE(library.install(world));
        world.setSceneBuilder([this](eng::World& w, const std::string& name) {
            loads.push_back(name);
            if (name == HomeController::GameScene) return true;   // recorded, not built
            return library.buildScene(w, name);
        });
    }
    void TearDown() override {
        AdsManager::SetNetwork(ProviderList::AdMob, nullptr);
        AdsManager::IsAdsRunning = false;
    }

    // The launch as it starts: the loading scene with the ad dispatcher (and, when asked, a network
    // for "AdMob" that outlives the scene loads).
    void launch() {
        ASSERT_TRUE(world.loadSceneNow("1.Loading"));
        // The scene's own AdMob adapter registered itself as it woke; the test's network serves instead.
        if (testNetwork) AdsManager::SetNetwork(ProviderList::AdMob, testNetwork);
    }
    void load(const std::string& scene) {
        ASSERT_TRUE(world.loadSceneNow(scene)) << "scene " << scene << " did not load";
    }
    TestNetwork* network() {
        eng::GameObject* o = world.createObject("TestNetwork");
        o->setSurvivesSceneLoad(true);
        auto* n = o->addComponent<TestNetwork>();
        AdsManager::SetNetwork(ProviderList::AdMob, n);
        testNetwork = n;
        return n;
    }
    // The remote values arrive with ads on, every kind served by the test network.
    void adsOn() { AdsManager::Instance->SetInfos({true, "AdMob", "AdMob", "AdMob", "AdMob", false}); }

    eng::World& framedWorld() override { return world; }
    eng::GameObject* at(const std::string& path) const {
        eng::GameObject* o = world.findByPath(path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        return o;
    }
    bool shown(const std::string& path) const {
        eng::GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    HomeController* home() const { return world.findObjectOfType<HomeController>(); }

    eng::LogCapture capture;
    headless::HeadlessDevice device;
    HeardClips audio;
    RecordingHaptics haptics;
    eng::PrefsStore prefs{""};
    eng::ContentLibrary library{kContent};
    eng::World world;
    std::vector<std::string> loads;
    std::vector<std::string> pages;
    TestNetwork* testNetwork = nullptr;
};

}  // namespace home_test
