// The three adapters over the sandbox networks: reports come on the networks' thread and act on
// the main thread in the next frame; each network starts once; a missing library is reported and
// its requests pass on; and reports that belong to nothing (an adapter or a screen that has gone,
// a close without a show, a late reward while another request runs) do nothing.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/ads/AdsWorld.h"

namespace {

using adsandbox::Format;
using adsandbox::Network;
using adsandbox::Stage;
using ads_test::AdsWorld;

// Adds the scene that several tests begin from. start() must run before the helper, since it
// creates the dispatcher and the sandbox that the helper uses.
class AdaptersTest : public AdsWorld {
protected:
    // A rewarded request served by AppLovin, its ad now on screen.
    void appLovinAdOnScreen() {
        adsOn("AppLovin");
        ASSERT_TRUE(until([&] { return count(Network::AppLovin, Format::Rewarded, Stage::Loaded) == 1; }));
        // The load report was raised after the last world frame; one more frame lets the adapter
        // take it, so that there is an ad to show.
        frames(1);
        ads->ShowRewardAd(reward());
        ASSERT_TRUE(until([&] { return sandbox->coversGame(); }));
    }
};

TEST_F(AdaptersTest, ReportsArriveOnTheNetworksThreadAndActInTheNextFrame) {
    start();
    const auto mainThread = std::this_thread::get_id();
    // Atomic because the handler below runs on the networks' thread while the test reads from the
    // main one.
    std::atomic<int> heard{0};
    std::atomic<bool> heardOnMain{false};
    // Subscribes to the library itself, not to the adapter, and so sees the thread on which the
    // report is raised.
    world.service<applovin::MaxSdk>()->OnInterstitialLoadedEvent.Subscribe([&](std::string, applovin::AdInfo) {
        // Keeps its value once true, so a single call on the main thread is enough to fail the
        // test.
        heardOnMain = heardOnMain || std::this_thread::get_id() == mainThread;
        ++heard;
    });
    adsOn("AdMob");
    // Each step runs the world first and the networks after it, and `until` checks between steps.
    // It therefore stops with the load counted but no world frame run since. A frame added before
    // the next check would empty the queue and set the pointer.
    ASSERT_TRUE(until([&] { return count(Network::AdMob, Format::Interstitial, Stage::Loaded) == 1; }));
    EXPECT_EQ(admob->interstitial, nullptr);   // raised, and waiting in the main-thread queue
    frames(1);
    EXPECT_NE(admob->interstitial, nullptr);
    // The lists name only AdMob, yet one AppLovin interstitial load is expected too.
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(heardOnMain);
}

// Settings arrive twice, with different lists. A second start would show as a second Load in the
// tally; three seconds, or 180 frames, give it time to appear.
TEST_F(AdaptersTest, EachNetworkStartsOncePerAppRun) {
    start();
    adsOn("AdMob");
    adsOn("Unity");
    seconds(3);
    EXPECT_EQ(count(Network::AppLovin, Format::Interstitial, Stage::Load), 1);
    EXPECT_EQ(count(Network::AdMob, Format::Interstitial, Stage::Load), 1);
    EXPECT_EQ(count(Network::Unity, Format::Rewarded, Stage::Load), 1);
    EXPECT_EQ(ads->rewardProvider(), "Unity");   // the later settings are taken all the same
}

// The sandbox is never created here, so all four requests below find no network. The rewarded ones
// grant nothing, while the interstitial still runs its continuation, so `continued` is 1 and the
// game is not left waiting.
TEST_F(AdaptersTest, WithoutTheLibrariesEachAdapterSaysSoOnceAndItsRequestsPassOn) {
    start("{}", false);
    adsOn("AdMob,Unity,AppLovin");
    ads->ShowRewardAd(reward());
    ads->ShowRewardAd(reward());
    ads->ShowInterAd(next());
    ads->ShowBannerAd();
    EXPECT_EQ(receiver->granted, 0);
    EXPECT_EQ(receiver->continued, 1);
    EXPECT_FALSE(AdsManager::IsAdsRunning);
    int missing = 0;
    for (const auto& line : capture.lines())
        if (line.text.find("no network library") != std::string::npos) {
            ++missing;
            EXPECT_EQ(line.level, eng::LogLevel::Error);
        }
    // One line per adapter, although four requests were made: the error is not repeated for each
    // request.
    EXPECT_EQ(missing, 3);
    EXPECT_TRUE(capture.contains("AdMob: no network library; AdMob requests pass to the next provider"));
}

TEST_F(AdaptersTest, AReportForAnAdapterThatHasGoneDoesNothing) {
    start();
    appLovinAdOnScreen();
    // The ad stays on screen while its adapter goes; `applovin` must not be used after this. The
    // frame that follows lets the removal take effect before Instance is checked.
    world.destroy(&applovin->gameObject());
    frames(1);
    EXPECT_EQ(AppLovinManager::Instance.get(), nullptr);
    seconds(10);   // watched, rewarded and closed: nobody to hear it
    EXPECT_FALSE(sandbox->coversGame());
    // The network did report the reward, so the zero below means that the report was dropped, not
    // that it never came.
    EXPECT_EQ(count(Network::AppLovin, Format::Rewarded, Stage::Reward), 1);
    EXPECT_EQ(receiver->granted, 0);
}

TEST_F(AdaptersTest, AContinuationWhoseScreenHasGoneDoesNothingAndTheSoundStillComesBack) {
    start();
    appLovinAdOnScreen();
    // From here on `receiver` points to a destroyed component, so the checks read the tally, the
    // manager and the world's clock instead.
    world.destroy(&receiver->gameObject());
    frames(1);
    // 600 frames, well past the three seconds for which an ad is watched by default, so the close
    // has come too.
    seconds(10);
    EXPECT_EQ(count(Network::AppLovin, Format::Rewarded, Stage::Reward), 1);
    EXPECT_FALSE(AdsManager::IsAdsRunning);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
}

// A rewarded request whose continuation waits (its list named no network), and the game silenced
// as if another network's ad were on screen: a stray report that ended any request would show.
TEST_F(AdaptersTest, ReportsForAnAdNeverShownDoNothing) {
    start();
    ads->SetInfos({true, "None", "None", "None", "None", true});
    // Time for the loads to finish. The AdMob ad must exist, since its events are raised by hand
    // below, and no load may still be about to start when the counts are taken.
    seconds(3);
    ASSERT_NE(admob->interstitial, nullptr);
    ads->ShowRewardAd(reward());
    AdsManager::IsAdsRunning = true;
    // Loads are counted before and after, because an adapter that took a stray close or failure
    // for its own would ask for a new ad.
    const long admobLoads = count(Network::AdMob, Format::Interstitial, Stage::Load);
    const long applovinLoads = count(Network::AppLovin, Format::Interstitial, Stage::Load) +
                               count(Network::AppLovin, Format::Rewarded, Stage::Load);
    const long unityLoads = count(Network::Unity, Format::Rewarded, Stage::Load);

    admob->interstitial->OnAdFullScreenContentClosed.Raise();
    admob->interstitial->OnAdFullScreenContentFailed.Raise(admob::AdError{admob::AdError::InternalError, "stray"});
    auto* lib = world.service<applovin::MaxSdk>();
    const std::string inter = "3d982fb10aa4ff76", rewarded = "91c548d68d7b79d6";   // ads.json's units
    lib->OnInterstitialHiddenEvent.Raise(inter, {});
    lib->OnInterstitialAdFailedToDisplayEvent.Raise(inter, {}, {});
    lib->OnRewardedAdHiddenEvent.Raise(rewarded, {});
    lib->OnRewardedAdReceivedRewardEvent.Raise(rewarded, applovin::Reward{"coins", 1}, {});
    // Unity's reports are methods of the adapter itself, so they are called directly rather than
    // raised as events.
    unity->OnUnityAdsShowComplete("Rewarded_Android", unityads::ShowCompletionState::COMPLETED);
    unity->OnUnityAdsShowFailure("Interstitial_Android", unityads::ShowError::NOT_READY, "stray");
    // Lets the reports waiting in the main-thread queue act before anything is checked.
    frames(2);

    EXPECT_EQ(receiver->granted, 0);
    EXPECT_TRUE(AdsManager::IsAdsRunning);
    EXPECT_EQ(count(Network::AdMob, Format::Interstitial, Stage::Load), admobLoads);
    EXPECT_EQ(count(Network::AppLovin, Format::Interstitial, Stage::Load) +
                  count(Network::AppLovin, Format::Rewarded, Stage::Load),
              applovinLoads);
    EXPECT_EQ(count(Network::Unity, Format::Rewarded, Stage::Load), unityLoads);
}

// Two rewarded requests overlap with one late report. The first, on AppLovin, is skipped and ends
// unpaid; the second runs on Unity when AppLovin's reward arrives. Paying it out then would grant
// the second request before its own ad has been watched.
TEST_F(AdaptersTest, AppLovinsLateRewardIsNotPaidIntoAnotherRequest) {
    start(R"({"AppLovin": {"rewarded": {"viewer": "skip"}}})");
    // The reward list is tried in order, AppLovin first. Waiting for Unity's ad here means the
    // second request finds one ready.
    ads->SetInfos({true, "None", "None", "None", "AppLovin,Unity", true});
    ASSERT_TRUE(until([&] { return count(Network::Unity, Format::Rewarded, Stage::Loaded) == 1; }));
    frames(1);
    ads->ShowRewardAd(reward());   // AppLovin's ad, skipped: its reward has not come
    ASSERT_TRUE(until([&] { return count(Network::AppLovin, Format::Rewarded, Stage::Closed) == 1; }));
    frames(1);
    ASSERT_EQ(receiver->granted, 0);
    // Another request, served by Unity since AppLovin is reloading, is on screen...
    ads->SetInfos({true, "None", "None", "None", "Unity", true});
    ads->ShowRewardAd(reward());
    ASSERT_TRUE(until([&] { return sandbox->coversGame(); }));
    // ...when AppLovin's reward comes at last: it is not this request's.
    world.service<applovin::MaxSdk>()->OnRewardedAdReceivedRewardEvent.Raise("91c548d68d7b79d6",
                                                                            applovin::Reward{"coins", 10}, {});
    frames(2);
    EXPECT_EQ(receiver->granted, 0);
    // The late report must not end the running request either.
    EXPECT_TRUE(AdsManager::IsAdsRunning);
    ASSERT_TRUE(until([&] { return count(Network::Unity, Format::Rewarded, Stage::Closed) == 1; }));
    frames(1);
    // Exactly one grant, from Unity's own ad; 2 would mean that AppLovin's reward had been paid as
    // well.
    EXPECT_EQ(receiver->granted, 1);
}

TEST_F(AdaptersTest, TheBannersStandAtTheBottomCentreAppLovinsFixedOnOpaqueWhite) {
    start();
    ads->SetInfos({true, "None", "AppLovin", "None", "None", true});
    ads->ShowBannerAd();
    ASSERT_TRUE(until([&] { return count(Network::AppLovin, Format::Banner, Stage::Shown) == 1; }));
    // Asks for two more networks by name, past the list set above, so that three banners stand at
    // once and can be compared.
    ads->DecideBanner_Ad("AdMob");
    ads->DecideBanner_Ad("Unity");
    ASSERT_TRUE(until([&] { return count(Network::AdMob, Format::Banner, Stage::Shown) == 1; }));
    ASSERT_TRUE(until([&] { return count(Network::Unity, Format::Banner, Stage::Shown) == 1; }));
    auto banners = sandbox->screen().banners();
    // Stops before the indexing below if a banner is missing. The order is the one in which they
    // were asked for: AppLovin, AdMob, Unity.
    ASSERT_EQ(banners.size(), 3u);
    EXPECT_EQ(banners[0].network, Network::AppLovin);
    EXPECT_EQ(banners[0].widthDp, 320);
    EXPECT_EQ(banners[0].heightDp, 50);
    EXPECT_EQ(banners[0].background, (std::array<float, 4>{1, 1, 1, 1}));
    // AdMob's anchored adaptive banner spans the screen's width.
    EXPECT_EQ(banners[1].network, Network::AdMob);
    EXPECT_EQ(banners[1].widthDp, 360);
    // The background is optional: AppLovin's is set to opaque white, AdMob's is not set at all.
    EXPECT_FALSE(banners[1].background);
    EXPECT_EQ(banners[2].network, Network::Unity);
    for (const auto& b : banners) EXPECT_FALSE(b.atTop) << adsandbox::name(b.network);
}

TEST_F(AdaptersTest, MalformedIdsFailTheirLoadsAsInvalidRequests) {
    start();
    // Each id is wrong in its own way: too few digits, "-" where "/" belongs, a single letter, and
    // empty.
    AdmobUnitIds bad{"ca-app-pub-123/456", "ca-app-pub-1234567890123456-1234567890", "x", ""};
    // The same bad ids serve as production and test sets, so it does not matter which one the
    // adapter picks.
    admob->UseIds({bad, bad});
    // Only the SDK key is malformed; the unit ids have the right form, so the failure comes from
    // the key. All ids are replaced before adsOn, so the first loads already use them.
    applovin->UseIds({"too-short", "0123456789abcdef", "0123456789abcdef", "0123456789abcdef", "0123456789abcdef"});
    unity->UseIds({"12345", "Banner_Android", "Interstitial_Android", "Rewarded_Android"});
    std::atomic<int> invalid{0};
    world.service<applovin::MaxSdk>()->OnInterstitialLoadFailedEvent.Subscribe([&](std::string, applovin::ErrorInfo e) {
        if (e.Code == applovin::ErrorInfo::InvalidRequest) ++invalid;
    });
    adsOn("AdMob");
    seconds(4);
    EXPECT_TRUE(capture.contains("interstitial ad failed to load an ad with error : Code 1: Invalid request: the ad "
                                 "unit id \"ca-app-pub-1234567890123456-1234567890\" is not of the form "
                                 "ca-app-pub-<16 digits>/<10 digits>"));
    EXPECT_TRUE(capture.contains("rewarded interstitial ad failed to load an ad with error : Code 1: Invalid request"));
    EXPECT_TRUE(capture.contains("app open ad failed to load\nCode 1: Invalid request"));
    // At least one, so the adapter is not held to a number of tries within the four seconds.
    EXPECT_GE(invalid, 1);
    EXPECT_TRUE(capture.contains("Unity Ads Initialization Failed: INVALID_ARGUMENT - Invalid request: the game id "
                                 "\"12345\" is not 7 decimal digits"));
}

}  // namespace

// Two mistakes in the content that an adapter reports as it is added: a place below another
// object, and a settings file that lacks its network.
TEST_F(AdaptersTest, AnAdapterOffARootObjectOrWithABrokenSettingsFileIsAContentError) {
    start();
    eng::GameObject* parent = world.createObject("Holder");
    world.createObject("Nested", parent)->addComponent<UnityAds>();
    EXPECT_TRUE(world.sceneLoadFailed());
    EXPECT_TRUE(capture.contains("/Holder/Nested: UnityAds: must sit on a root object, the only kind that survives scene loads"));

    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ads_ids_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the adapter reads it.
    std::ofstream(dir / "ads.json") << R"({"AdMob": {}})";
    world.setContentRoot(dir.string());
    // The file is read while the component is being added: the folder is removed straight
    // afterwards and no frame runs before the log is checked.
    world.createObject("Another")->addComponent<AppLovinManager>();
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(capture.contains("/Another: AppLovinManager: " + dir.filename().string() + "/ads.json: AppLovin: missing"));
}
