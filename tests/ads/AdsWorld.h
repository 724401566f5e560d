#pragma once
// A world with the ad dispatcher and the three adapters on objects that survive scene loads, over
// the real sandbox networks on the frame clock, the way the headless driver runs them: each frame
// is followed by the networks' time moving on by the same 1/60 s. A Receiver stands for the screen
// that asked, counting what it was handed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/GameTypes.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppLovinManager.h"
#include "game/ads/ProviderList.h"
#include "game/ads/UnityAds.h"
#include "platform/headless/AdTally.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/services/ads/SandboxAds.h"

namespace ads_test {

class Receiver : public eng::Component {
public:
    int continued = 0;
    int granted = 0;
    void Continue() { ++continued; }
    void Reward() { ++granted; }
    static void reflect(eng::TypeBuilder<Receiver>&) {}
};

class AdsWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        eng::registerEngineTypes();
        game::registerGameTypes();
        eng::TypeRegistry::instance().registerType<Receiver>("AdsTestReceiver");
        eng::Random::global().seed(7);
        AdsManager::IsAdsRunning = false;
        AdmobManager::OnBannerAdsLoaded = AppLovinManager::OnBannerAdsLoaded = UnityAds::OnBannerAdsLoaded = false;
        world.setDevice(&device);
        world.setPrefs(&prefs);
        // The adapters read the build's ids from ads.json, as in the game.
        world.setContentRoot(std::string(SKYVOLT_SOURCE_DIR) + "/content");
    }
    void TearDown() override {
        if (sandbox) sandbox->stop();   // before the world: the networks post into its queue
        for (const char* key : {ProviderList::AdMob, ProviderList::Unity, ProviderList::AppLovin})
            AdsManager::SetNetwork(key, nullptr);
        AdsManager::IsAdsRunning = false;
    }

    // The networks behave by `behaviour` (a behaviour file's text); `withNetworks` false leaves
    // the world without them, as a front end that provides none.
    void start(const std::string& behaviour = "{}", bool withNetworks = true) {
        if (withNetworks) {
            std::string error;
            auto b = adsandbox::SandboxBehaviour::Parse(behaviour, "test.json", error);
            ASSERT_TRUE(b) << error;
            sandbox = std::make_unique<adsandbox::SandboxAds>(std::move(*b), adsandbox::SandboxScheduler::Clock::Frames,
                                                              adsandbox::SandboxCore::Viewers::Scripted);
            sandbox->setReachability([this] { return device.online(); });
            sandbox->setObserver([this](const adsandbox::AdTraceEvent& e) { tally.record(e); });
            sandbox->provideTo(world);
        }
        ads = survivor("Ads")->addComponent<AdsManager>();
        admob = survivor("AdMob")->addComponent<AdmobManager>();
        applovin = survivor("AppLovin")->addComponent<AppLovinManager>();
        unity = survivor("Unity")->addComponent<UnityAds>();
        receiver = world.createObject("Screen")->addComponent<Receiver>();
        frames(1);
    }
    eng::GameObject* survivor(const std::string& name) {
        eng::GameObject* o = world.createObject(name);
        o->setSurvivesSceneLoad(true);
        return o;
    }
    void adsOn(const std::string& list, const std::string& appOpen = "None") {
        ads->SetInfos({true, appOpen, list, list, list, true});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(sandbox && sandbox->coversGame() ? 0.0 : kFrame);
            if (sandbox) sandbox->advanceTo(double(++frame_) * kFrame);
        }
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    // Frames until `done` holds, at most `max`.
    template <class F>
    bool until(F done, int max = 1200) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    long count(adsandbox::Network n, adsandbox::Format f, adsandbox::Stage s) const { return tally.count(n, f, s); }
    AdsManager::RewardAfter_Method reward() { return AdsManager::RewardAfter_Method(receiver, &Receiver::Reward); }
    AdsManager::InterAfter_Method next() { return AdsManager::InterAfter_Method(receiver, &Receiver::Continue); }

    eng::LogCapture capture;
    headless::HeadlessDevice device;
    eng::PrefsStore prefs{""};
    headless::AdTally tally;
    std::unique_ptr<adsandbox::SandboxAds> sandbox;   // outlives the world, which holds its ads
    eng::World world;
    AdsManager* ads = nullptr;
    AdmobManager* admob = nullptr;
    AppLovinManager* applovin = nullptr;
    UnityAds* unity = nullptr;
    Receiver* receiver = nullptr;
    long frame_ = 0;
};

}  // namespace ads_test
