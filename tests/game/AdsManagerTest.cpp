// The ad dispatcher: ads off and offline, the dispatch of each kind, the fallback every adapter
// shares, the closing steps that bring the sound back, and what a scene load leaves in place.
// The networks here are the test's own adapters, which either hold a request (the ad is "on
// screen" until the test ends it) or have no ad and pass the request on at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/ads/LiveDispatcher.h"
#include "game/ads/ProviderList.h"
#include "game/state/StoredPrefs.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/support/FrameFixture.h"

namespace {

using Strings = std::vector<std::string>;
Strings* journal = nullptr;
void note(const std::string& line) {
    if (journal) journal->push_back(line);
}

// A network adapter of the test: records each request as "<key> <kind> <rest>".
class TestNetwork : public eng::Component, public AdNetwork {
public:
    enum class Mode { Hold, NoAd, NoAdFromAnotherThread };
    std::string key;
    Mode mode = Mode::Hold;
    std::string AdProvider;
    AdKind held = AdKind::Banner;

    void InitBanner(const std::string& provider) override { ask(AdKind::Banner, "banner", provider); }
    void ServeInterstitial(const std::string& provider) override { ask(AdKind::Interstitial, "inter", provider); }
    void ServeRewarded(const std::string& provider) override { ask(AdKind::Rewarded, "reward", provider); }
    void SetTestMode(bool on) override { note(key + " test " + (on ? "on" : "off")); }
    void Initialize() override { note(key + " init"); }

    // The network has nothing to show: the request goes on along the stored rest.
    void Fail() { AdsManager::ShowNextProvider(held, AdProvider); }

private:
    void ask(AdKind kind, const char* what, const std::string& provider) {
        note(key + " " + what + " " + provider);
        AdProvider = provider;
        held = kind;
        if (mode == Mode::NoAd) {
            Fail();
        } else if (mode == Mode::NoAdFromAnotherThread) {
            // A network library reports from its own thread; the result waits for the main thread.
            eng::World* w = &world();
            std::thread([w, kind, provider] { w->mainThread().post([kind, provider] {
                                                   AdsManager::ShowNextProvider(kind, provider);
                                               }); })
                .join();
        }
    }
};

// The screen that asked: records each continuation it receives.
class Receiver : public eng::Component {
public:
    int continued = 0;
    int granted = 0;
    void Continue() {
        ++continued;
        note("continued");
    }
    void Reward() {
        ++granted;
        note("granted");
    }
    // A continuation that asks for the next interstitial at once.
    void ContinueAndAskAgain() {
        Continue();
        AdsManager::Instance->ShowInterAd(AdsManager::InterAfter_Method(this, &Receiver::Continue));
    }
};

struct Expect {
    bool adsRunning;
    int musicPref;
};

class AdsManagerTest : public test_support::FrameFixture {
protected:
    void SetUp() override {
        eng::registerEngineTypes();
        eng::TypeRegistry::instance().registerType<AdsManager>("AdsManager");
        journal = &lines;
        AdsManager::IsAdsRunning = false;
        world.setDevice(&device);
        device.setOnline(true);

        eng::GameObject* dispatcher = world.createObject("Ads");
        dispatcher->setSurvivesSceneLoad(true);
        ads = dispatcher->addComponent<AdsManager>();
        admob = network(ProviderList::AdMob);
        unity = network(ProviderList::Unity);
        applovin = network(ProviderList::AppLovin);
        receiver = world.createObject("Screen")->addComponent<Receiver>();
        frames(1);
        lines.clear();
    }
    void TearDown() override {
        journal = nullptr;
        AdsManager::IsAdsRunning = false;
        for (const char* key : {ProviderList::AdMob, ProviderList::Unity, ProviderList::AppLovin})
            AdsManager::SetNetwork(key, nullptr);
    }

    TestNetwork* network(const char* key) {
        eng::GameObject* o = world.createObject(std::string(key) + "Net");
        o->setSurvivesSceneLoad(true);
        auto* n = o->addComponent<TestNetwork>();
        n->key = key;
        AdsManager::SetNetwork(key, n);
        return n;
    }
    void adsOn(const std::string& banner, const std::string& inter, const std::string& reward) {
        ads->SetInfos({true, "AdMob", banner, inter, reward, false});
        lines.clear();
    }
    void allNoAd() {
        for (TestNetwork* n : {admob, unity, applovin}) n->mode = TestNetwork::Mode::NoAd;
    }
    eng::World& framedWorld() override { return world; }
    AdsManager::InterAfter_Method next() { return AdsManager::InterAfter_Method(receiver, &Receiver::Continue); }
    AdsManager::RewardAfter_Method reward() { return AdsManager::RewardAfter_Method(receiver, &Receiver::Reward); }
    // The game is silenced for an ad, with time slowed as the offers and the celebration do.
    void silencedInSlowMotion() {
        AdsManager::IsAdsRunning = true;
        StoredPrefs::SetMusicPref(0);
        world.time().setTimeScale(0.15f);
    }
    void expectSoundBack() {
        EXPECT_FALSE(AdsManager::IsAdsRunning);
        EXPECT_EQ(StoredPrefs::MusicPref(), 1);
        EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
    }
    void expectSilenced() {
        EXPECT_TRUE(AdsManager::IsAdsRunning);
        EXPECT_EQ(StoredPrefs::MusicPref(), 0);
    }
    Strings warnings() const {
        Strings out;
        for (const auto& l : capture.lines())
            if (l.level == eng::LogLevel::Warning) out.push_back(l.text);
        return out;
    }

    eng::LogCapture capture;
    Strings lines;
    headless::HeadlessDevice device;
    eng::World world;
    AdsManager* ads = nullptr;
    TestNetwork* admob = nullptr;
    TestNetwork* unity = nullptr;
    TestNetwork* applovin = nullptr;
    Receiver* receiver = nullptr;
};

// ---------------------------------------------------------------- ads off and offline

TEST_F(AdsManagerTest, BeforeTheSettingsArriveAdsAreOffOnlineOrNot) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        device.setOnline(online);
        lines.clear();
        receiver->continued = receiver->granted = 0;

        ads->ShowBannerAd();
        silencedInSlowMotion();
        ads->ShowInterAd(next());
        EXPECT_EQ(receiver->continued, 1);   // at once, and once
        expectSoundBack();

        silencedInSlowMotion();
        ads->ShowRewardAd(reward());
        EXPECT_EQ(receiver->granted, 0);
        expectSoundBack();

        EXPECT_EQ(lines, (Strings{"continued"}));   // no network was asked for anything
        EXPECT_TRUE(capture.lines().empty());
    }
}

TEST_F(AdsManagerTest, OfflineWithAdsOnSkipsTheNetworksButABannerIsStillAsked) {
    adsOn("Unity", "AdMob,Unity", "AppLovin");
    device.setOnline(false);

    ads->ShowInterAd(next());
    EXPECT_EQ(receiver->continued, 1);
    silencedInSlowMotion();   // never silenced for this request, yet it clears the flag
    ads->ShowRewardAd(reward());
    EXPECT_EQ(receiver->granted, 0);
    expectSoundBack();
    ads->ShowBannerAd();   // reachability is not consulted for a banner

    EXPECT_EQ(lines, (Strings{"continued", "Unity banner "}));
    EXPECT_EQ(warnings(), (Strings{"BANNER ASKING WITH 1 Options."}));
}

TEST_F(AdsManagerTest, AdsSwitchedOffRemotelyStillStartTheNetworks) {
    ads->SetInfos({false, "AppLovin,AdMob", "AdMob", "AdMob", "AdMob", true});
    EXPECT_EQ(lines, (Strings{"AdMob test on", "Unity test on", "AppLovin test on", "AdMob init", "Unity init",
                              "AppLovin init"}));
    EXPECT_EQ(ads->AppOpen_Provider, "AppLovin");   // only the first key serves app-open ads
    EXPECT_TRUE(ads->testMode());
    lines.clear();

    ads->ShowBannerAd();
    ads->ShowInterAd(next());
    ads->ShowRewardAd(reward());
    EXPECT_EQ(lines, (Strings{"continued"}));
}

// ---------------------------------------------------------------- dispatch

struct DispatchCase {
    AdKind kind;
    std::string list;
    Strings asked;        // the networks' record, then the receiver's
    std::string warning;
};

TEST_F(AdsManagerTest, DispatchTable) {
    const std::vector<DispatchCase> cases = {
        {AdKind::Banner, "AdMob,Unity", {"AdMob banner Unity"}, "BANNER ASKING WITH 2 Options."},
        {AdKind::Banner, "AppLovin,AdMob,AppLovin", {"AppLovin banner AdMob"}, "BANNER ASKING WITH 3 Options."},
        {AdKind::Interstitial, "Unity,AppLovin,AdMob", {"Unity inter AppLovin,AdMob"}, "INTER ASKING with 3 Providers"},
        {AdKind::Rewarded, "AppLovin", {"AppLovin reward "}, "Reward Ad ASKING with 1 Providers"},
        // An unrecognised first key is served by AdMob, with the rest of the list.
        {AdKind::Interstitial, "admob,Unity", {"AdMob inter Unity"}, "INTER ASKING with 2 Providers"},
        {AdKind::Rewarded, "Facebook,AppLovin", {"AdMob reward AppLovin"}, "Reward Ad ASKING with 2 Providers"},
        {AdKind::Banner, " Unity", {"AdMob banner "}, "BANNER ASKING WITH 1 Options."},
        // "None" or no first entry: the request is refused with its closing step.
        {AdKind::Banner, "None", {}, "BANNER ASKING WITH 1 Options."},
        {AdKind::Interstitial, "None,AdMob", {"continued"}, "INTER ASKING with 2 Providers"},
        {AdKind::Interstitial, "", {"continued"}, "INTER ASKING with 1 Providers"},
        {AdKind::Interstitial, ",Unity", {"continued"}, "INTER ASKING with 2 Providers"},
        {AdKind::Rewarded, "None", {}, "Reward Ad ASKING with 1 Providers"},
        {AdKind::Rewarded, ",AdMob", {}, "Reward Ad ASKING with 2 Providers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("list \"" + c.list + "\"");
        adsOn(c.list, c.list, c.list);
        capture.clear();
        StoredPrefs::SetMusicPref(1);
        switch (c.kind) {
            case AdKind::Banner: ads->ShowBannerAd(); break;
            case AdKind::Interstitial: ads->ShowInterAd(next()); break;
            case AdKind::Rewarded: ads->ShowRewardAd(reward()); break;
        }
        EXPECT_EQ(lines, c.asked);
        EXPECT_EQ(warnings(), Strings{c.warning});
        bool handedOn = !c.asked.empty() && c.asked[0] != "continued";
        // Full-screen requests silence the game until they end; banners never do.
        bool silenced = c.kind != AdKind::Banner && handedOn;
        EXPECT_EQ(AdsManager::IsAdsRunning, silenced);
        EXPECT_EQ(StoredPrefs::MusicPref(), silenced ? 0 : 1);
        EXPECT_EQ(receiver->granted, 0);
        AdsManager::IsAdsRunning = false;
    }
}

// ---------------------------------------------------------------- fallback

struct FallbackCase {
    std::string list;
    Strings asked;
};

TEST_F(AdsManagerTest, NoNetworkHasAnAdTheChainEndsOnceAfterTheLastTry) {
    allNoAd();
    const std::vector<FallbackCase> cases = {
        {"AdMob,Unity,AppLovin", {"AdMob * Unity,AppLovin", "Unity * AppLovin", "AppLovin * "}},
        {"AppLovin,AdMob,AppLovin,Unity", {"AppLovin * AdMob,Unity", "AdMob * Unity", "Unity * "}},
        {"AdMob,AdMob,Unity,AppLovin", {"AdMob * Unity,AppLovin", "Unity * AppLovin", "AppLovin * "}},
        // After a comma and a space the key is not recognised: the fallback ends there.
        {"AdMob, Unity", {"AdMob *  Unity"}},
        // The AdMob key in lower case: served by AdMob first, but it ends the chain later on.
        {"admob,Unity", {"AdMob * Unity", "Unity * "}},
        {"Unity,admob,AdMob", {"Unity * admob,AdMob"}},
        {"Unity,None,AdMob", {"Unity * None,AdMob"}},
        {"Unity,Facebook,AdMob", {"Unity * Facebook,AdMob"}},
        {"Unity,,AdMob", {"Unity * ,AdMob"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("list \"" + c.list + "\"");
        adsOn(c.list, c.list, c.list);
        StoredPrefs::SetTempMusic(1);

        receiver->continued = receiver->granted = 0;
        ads->ShowInterAd(next());
        Strings inter = c.asked;
        for (auto& a : inter) a.replace(a.find('*'), 1, "inter");
        inter.push_back("continued");
        EXPECT_EQ(lines, inter);
        expectSoundBack();
        lines.clear();

        ads->ShowRewardAd(reward());
        Strings rewarded = c.asked;
        for (auto& a : rewarded) a.replace(a.find('*'), 1, "reward");
        EXPECT_EQ(lines, rewarded);
        EXPECT_EQ(receiver->granted, 0);
        expectSoundBack();
        lines.clear();

        StoredPrefs::SetMusicPref(0);   // a banner chain ends with nothing: the sound is left alone
        ads->ShowBannerAd();
        Strings banner = c.asked;
        for (auto& a : banner) a.replace(a.find('*'), 1, "banner");
        EXPECT_EQ(lines, banner);
        EXPECT_EQ(StoredPrefs::MusicPref(), 0);
        lines.clear();
        capture.clear();
    }
}

TEST_F(AdsManagerTest, AFallbackAlsoTakesTheNextNetworkThatHasAnAd) {
    adsOn("AdMob,AppLovin", "AdMob,AppLovin", "Unity,AdMob");
    admob->mode = TestNetwork::Mode::NoAd;
    unity->mode = TestNetwork::Mode::NoAd;

    ads->ShowInterAd(next());
    EXPECT_EQ(lines, (Strings{"AdMob inter AppLovin", "AppLovin inter "}));
    expectSilenced();   // the AppLovin ad is on screen
    ads->AfterInterAd();
    EXPECT_EQ(receiver->continued, 1);
    expectSoundBack();
    lines.clear();

    ads->ShowRewardAd(reward());   // Unity has none, AdMob has none: nothing is granted
    EXPECT_EQ(lines, (Strings{"Unity reward AdMob", "AdMob reward "}));
    EXPECT_EQ(receiver->granted, 0);
    expectSoundBack();
}

TEST_F(AdsManagerTest, AnAbsentAdapterIsReportedAndTheRequestStillEnds) {
    adsOn("AdMob,Unity", "AdMob,Unity", "Facebook");
    AdsManager::SetNetwork(ProviderList::AdMob, nullptr);
    unity->mode = TestNetwork::Mode::NoAd;

    ads->ShowInterAd(next());
    EXPECT_EQ(lines, (Strings{"Unity inter ", "continued"}));
    EXPECT_TRUE(capture.contains("no adapter for \"AdMob\""));
    expectSoundBack();

    ads->ShowRewardAd(reward());   // an unknown key goes to AdMob, which is not there
    EXPECT_EQ(receiver->granted, 0);
    expectSoundBack();

    // An adapter whose object has been removed reads as absent too.
    world.destroy(&unity->gameObject());
    frames(1);
    lines.clear();
    ads->ShowInterAd(next());
    EXPECT_EQ(lines, (Strings{"continued"}));
    expectSoundBack();
}

TEST_F(AdsManagerTest, AResultReportedFromAnotherThreadEndsTheRequestOnTheNextFrame) {
    adsOn("AdMob", "AdMob", "AdMob");
    admob->mode = TestNetwork::Mode::NoAdFromAnotherThread;
    ads->ShowInterAd(next());
    EXPECT_EQ(receiver->continued, 0);
    expectSilenced();
    frames(1);
    EXPECT_EQ(receiver->continued, 1);
    expectSoundBack();
}

// ---------------------------------------------------------------- closing steps

enum class Step { AfterInterAd, AfterRV, StartSound };

TEST_F(AdsManagerTest, EveryClosingStepRestoresTheSoundUnlessThePlayerTurnedMusicOff) {
    struct Case {
        Step step;
        std::optional<int> tempMusic;   // none: never written (read as 1)
        int musicPrefAfter;
        int continued, granted;
    };
    const std::vector<Case> cases = {
        {Step::AfterInterAd, std::nullopt, 1, 1, 0}, {Step::AfterInterAd, 1, 1, 1, 0}, {Step::AfterInterAd, 0, 0, 1, 0},
        {Step::AfterRV, std::nullopt, 1, 0, 1},      {Step::AfterRV, 1, 1, 0, 1},      {Step::AfterRV, 0, 0, 0, 1},
        {Step::StartSound, std::nullopt, 1, 0, 0},   {Step::StartSound, 1, 1, 0, 0},   {Step::StartSound, 0, 0, 0, 0},
    };
    adsOn("AdMob", "AdMob", "AdMob");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        eng::PrefsStore store{std::filesystem::path()};   // a store of its own, so "Temp_Music" can be absent
        world.setPrefs(&store);
        if (c.tempMusic) StoredPrefs::SetTempMusic(*c.tempMusic);
        StoredPrefs::SetMusicPref(1);
        receiver->continued = receiver->granted = 0;

        if (c.step == Step::AfterInterAd)
            ads->ShowInterAd(next());
        else
            ads->ShowRewardAd(reward());
        expectSilenced();
        world.time().setTimeScale(0.5f);

        switch (c.step) {
            case Step::AfterInterAd: ads->AfterInterAd(); break;
            case Step::AfterRV: ads->AfterRV(); break;
            case Step::StartSound: ads->StartSound(); break;
        }
        EXPECT_FALSE(AdsManager::IsAdsRunning);
        EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
        EXPECT_EQ(StoredPrefs::MusicPref(), c.musicPrefAfter);
        EXPECT_EQ(receiver->continued, c.continued);
        EXPECT_EQ(receiver->granted, c.granted);
        world.setPrefs(nullptr);
    }
}

TEST_F(AdsManagerTest, ARewardRunsOnceAndARepeatedStartSoundOnlyRestoresAgain) {
    adsOn("AdMob", "AdMob", "AdMob");
    ads->ShowRewardAd(reward());
    ads->AfterRV();   // the network reports the reward while the ad is still on screen
    EXPECT_EQ(receiver->granted, 1);
    StoredPrefs::SetMusicPref(0);
    world.time().setTimeScale(0.15f);
    ads->StartSound();   // and the ad closes
    expectSoundBack();
    ads->AfterRV();   // a second report of the same reward grants nothing more
    EXPECT_EQ(receiver->granted, 1);

    ads->ShowRewardAd(reward());   // the next request brings its own reward
    ads->AfterRV();
    EXPECT_EQ(receiver->granted, 2);
}

TEST_F(AdsManagerTest, TheLatestInterstitialContinuationIsTheOneThatRuns) {
    adsOn("AdMob", "AdMob", "AdMob");
    Receiver* other = world.createObject("Other")->addComponent<Receiver>();
    ads->ShowInterAd(next());
    ads->ShowInterAd(AdsManager::InterAfter_Method(other, &Receiver::Continue));
    ads->AfterInterAd();   // whichever ad ends first runs the newer continuation
    EXPECT_EQ(receiver->continued, 0);
    EXPECT_EQ(other->continued, 1);
    ads->AfterInterAd();   // the second end restores the sound but runs nothing twice
    EXPECT_EQ(other->continued, 1);
    expectSoundBack();
}

TEST_F(AdsManagerTest, AContinuationThatAsksForTheNextAdKeepsItsOwn) {
    device.setOnline(false);
    ads->ShowInterAd(AdsManager::InterAfter_Method(receiver, &Receiver::ContinueAndAskAgain));
    // The first continuation ran and asked again; offline, the second ran at once too.
    EXPECT_EQ(receiver->continued, 2);
}

TEST_F(AdsManagerTest, AContinuationWhoseObjectHasGoneDoesNothing) {
    adsOn("AdMob", "AdMob", "AdMob");
    ads->ShowInterAd(next());
    ads->ShowRewardAd(reward());
    world.destroy(&receiver->gameObject());
    ads->AfterRV();   // removed this frame: skipped like every pass skips it
    frames(1);        // and freed
    ads->AfterInterAd();
    EXPECT_EQ(lines, (Strings{"AdMob inter ", "AdMob reward "}));
    expectSoundBack();
}

// An action kept for a component it does not belong to runs as long as that keeper lives.
TEST_F(AdsManagerTest, AKeptActionRunsWhileItsKeeperLivesAndNotAfter) {
    adsOn("AdMob", "AdMob", "AdMob");
    int granted = 0;
    ads->ShowRewardAd(AdsManager::RewardAfter_Method(receiver, [&granted] { ++granted; }));
    ads->AfterRV();
    EXPECT_EQ(granted, 1);
    ads->ShowRewardAd(AdsManager::RewardAfter_Method(receiver, [&granted] { ++granted; }));
    world.destroy(&receiver->gameObject());
    frames(1);
    ads->AfterRV();
    EXPECT_EQ(granted, 1);
    expectSoundBack();
}

// ---------------------------------------------------------------- scenes

TEST_F(AdsManagerTest, IsAdsRunningAndTheDispatcherOutliveASceneLoad) {
    world.setBuildList({"1.Loading", "2.Home", "3.GamePlay"});
    world.setSceneBuilder([](eng::World& w, const std::string& scene) {
        w.createObject(scene + "-root");
        return true;
    });
    adsOn("AdMob", "AdMob", "AdMob");
    ads->ShowInterAd(next());   // AdMob holds the ad on screen
    world.requestSceneLoad("3.GamePlay");
    frames(1);

    EXPECT_TRUE(AdsManager::IsAdsRunning);
    ASSERT_EQ(AdsManager::Instance.get(), ads);
    EXPECT_EQ(ads->interProvider(), "AdMob");   // the settings stay with it
    admob->Fail();   // the ad ends; the screen that asked went with its scene
    expectSoundBack();
    EXPECT_EQ(lines, (Strings{"AdMob inter "}));

    // A dispatcher created later takes over the door, but the flag is not reset by it.
    Receiver* screen = world.createObject("Screen")->addComponent<Receiver>();   // the new scene's
    ads->ShowRewardAd(AdsManager::RewardAfter_Method(screen, &Receiver::Reward));
    EXPECT_TRUE(AdsManager::IsAdsRunning);
    auto* later = world.createObject("LaterAds")->addComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance.get(), later);
    EXPECT_TRUE(AdsManager::IsAdsRunning);
}

// The screens that ask for ads find the dispatcher through one look-up; without one, each asker is
// told once, by name, and gets nothing.
TEST_F(AdsManagerTest, ScreensFindTheLiveDispatcherOrAreToldOnceThatThereIsNone) {
    EXPECT_EQ(LiveDispatcher("booster offer"), ads);
    EXPECT_TRUE(warnings().empty());

    eng::LogOnce::global().reset();
    world.destroy(&ads->gameObject());   // marked: gone for the askers at once
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(LiveDispatcher("booster offer"), nullptr);
        EXPECT_EQ(LiveDispatcher("in-run screens"), nullptr);
    }
    EXPECT_EQ(warnings(), (Strings{"booster offer: no ad dispatcher in this launch; going on as with ads off",
                                   "in-run screens: no ad dispatcher in this launch; going on as with ads off"}));
    frames(1);
    EXPECT_EQ(LiveDispatcher("booster offer"), nullptr);
    EXPECT_EQ(warnings().size(), 2u);
}

}  // namespace
