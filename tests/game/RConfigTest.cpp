// The launch's start-up work and remote configuration (RConfig) and push registration (PushNotif),
// with clients of the test's own that answer as the test says, through the main-thread queue as
// the real ones do. The real clients are tested against real servers in tests/services.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManager.h"
#include "game/state/StoredPrefs.h"
#include "game/services/PushNotif.h"
#include "game/services/RConfig.h"
#include "platform/headless/HeadlessDevice.h"

namespace {

using Client = RemoteConfigClient;

// A configuration service that answers the way the test sets, one step a frame.
class ScriptedConfig : public RemoteConfigClient {
public:
    explicit ScriptedConfig(eng::World& w) : world_(w) {}
    DependencyStatus dependencies = DependencyStatus::Available;
    TaskState task = TaskState::Completed;
    FetchInfo result;   // what the fetch leaves in the information
    std::map<std::string, std::string> document;
    std::vector<std::string> calls;

    void checkDependencies(std::function<void(DependencyStatus)> then) override {
        calls.push_back("check");
        // Both lambdas read the scripted fields through `this` when the queue runs them, not when
        // they are posted. A value the test changes in between is therefore the one that gets
        // delivered.
        world_.mainThread().post([this, then] { then(dependencies); });
    }
    void fetch(std::chrono::seconds lifetime, std::function<void(TaskState)> then) override {
        // The lifetime goes into the log in seconds, so a test can check the argument as well as
        // the call: a zero lifetime is recorded as "fetch 0".
        calls.push_back("fetch " + std::to_string(lifetime.count()));
        world_.mainThread().post([this, then] {
            // Stored before the callback, so a callback that calls info() at once sees this
            // fetch's result. Until then info() returns a default FetchInfo.
            info_ = result;
            then(task);
        });
    }
    FetchInfo info() const override { return info_; }
    void activate(std::function<void(bool)> then) override {
        calls.push_back("activate");
        world_.mainThread().post([this, then] {
            // A fetch alone changes no readable value. Activation copies `document` into
            // `active_`, which is what text() searches, so an edit to `document` shows only after
            // another activate() and a turn of the queue.
            active_ = document;
            then(true);
        });
    }
    std::string text(const std::string& key) override {
        auto it = active_.find(key);
        return it == active_.end() ? "" : it->second;
    }
    // Only the exact text "true" counts as true. A missing key reads as empty text and so as
    // false.
    bool boolean(const std::string& key) override { return text(key) == "true"; }

private:
    eng::World& world_;
    FetchInfo info_;
    std::map<std::string, std::string> active_;
};

// A push service whose check says what the test sets and whose events the test raises.
class ScriptedPush : public PushClient {
public:
    DependencyStatus dependencies = DependencyStatus::Available;
    int checks = 0;
    int setUps = 0;
    std::vector<TokenHandler> tokenHandlers;
    std::vector<MessageHandler> messageHandlers;

    void checkDependencies(std::function<void(DependencyStatus)> done) override {
        ++checks;
        // Answers inside the call, where ScriptedConfig goes through the main-thread queue. Code
        // that runs after checkDependencies() returns already finds the callback finished.
        done(dependencies);
    }
    void setUpDefaultInstance() override { ++setUps; }
    void subscribeTokenReceived(TokenHandler h) override { tokenHandlers.push_back(std::move(h)); }
    void subscribeMessageReceived(MessageHandler h) override { messageHandlers.push_back(std::move(h)); }
    // Token handlers run before message handlers, and each group in its order of subscription. The
    // push test compares the logged lines in that order.
    void raise(const std::string& token, const std::string& from) {
        for (auto& h : tokenHandlers) h(*this, token);
        for (auto& h : messageHandlers) h(*this, Message{from});
    }
};

const Client::Clock::time_point kFetched = Client::Clock::from_time_t(1735732800);   // 2025-01-01 12:00:00 UTC

// The review values differ from those launch() puts on the component ("Like it?" against "scene
// text", 5 against 7), so a test can tell a published value from one left untouched.
const std::map<std::string, std::string> kDocument = {
    {"_Android_Ask_For_Update", "true"}, {"_Android_ShowAds", "true"},
    {"Live_Android_Version", "2.0.0"},   {"Android_AppOpen", "AppLovin,AdMob"},
    {"Android_Banner", "Unity"},         {"Android_InterAd", "AdMob,Unity"},
    {"Android_RewardedAd", "AppLovin"},  {"Android_TestMode", "true"},
    {"ReviewPopText", "Like it?"},       {"Ask_Review_Counter", "5"},
};

// Joins a headless device, a preference store and the two scripted clients to one world. SetUp
// creates no game objects, so a test can still change the device, the preferences or the scripted
// answers before it calls launch().
class RConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::registerEngineTypes();
        game::registerGameTypes();
        // The flag is static and outlives each world. It is cleared here and again in TearDown, so
        // that no test starts with an ad marked as running by another.
        AdsManager::IsAdsRunning = false;
        world.setDevice(&device);
        world.setPrefs(&prefs);
        config.document = kDocument;
        config.result.lastFetchStatus = Client::FetchStatus::Success;
        config.result.fetchTime = kFetched;
        world.provide<RemoteConfigClient>(&config);
        world.provide<PushClient>(&push);
    }
    void TearDown() override { AdsManager::IsAdsRunning = false; }

    // The loading scene's two surviving objects, as content places them.
    void launch() {
        eng::GameObject* ads = world.createObject("Ads");
        ads->setSurvivesSceneLoad(true);
        dispatcher = ads->addComponent<AdsManager>();
        eng::GameObject* o = world.createObject("RConfig");
        rc = o->addComponent<RConfig>();
        // Together with the published 5 and the offline 3, the 7 makes three distinct thresholds,
        // so the final value shows which path RConfig took.
        rc->ShowReviewAfter = 7;   // scene values
        rc->ReviewPopText = "scene text";
        o->addComponent<PushNotif>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60);
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : capture.lines()) out.push_back(l.text);
        return out;
    }

    // Members are built in this order and destroyed in reverse. The capture, device and store
    // exist before the world that uses them and outlive it, and `config` must follow `world`
    // because its constructor takes a reference to it.
    eng::LogCapture capture;
    headless::HeadlessDevice device;
    eng::PrefsStore prefs{""};
    eng::World world;
    ScriptedConfig config{world};
    ScriptedPush push;
    AdsManager* dispatcher = nullptr;
    RConfig* rc = nullptr;
};

TEST_F(RConfigTest, ALaunchCountsFetchesPublishesHandsTheAdSettingsOverAndStartsPush) {
    // Starts from 4 so that counting can be told from writing a fixed value: this launch must make
    // it 5.
    prefs.setInt(StoredPrefs::ReviewIntKey, 4);
    launch();
    EXPECT_EQ(world.device().targetFrameRate(), 60);
    EXPECT_TRUE(world.device().screenNeverSleeps());
    EXPECT_EQ(StoredPrefs::ReviewInt(), 4) << "counted on the first frame, not on creation";
    // Check, fetch and activate each answer through the queue, and each is requested from the
    // answer before it. Five frames leave room for the whole chain.
    frames(5);
    EXPECT_EQ(StoredPrefs::ReviewInt(), 5);
    // Comparing the whole list fixes the order and rules out repeated calls. It also shows that
    // the fetch asks for a lifetime of 0 seconds.
    EXPECT_EQ(config.calls, (std::vector<std::string>{"check", "fetch 0", "activate"}));

    EXPECT_TRUE(rc->AskForUpdate);
    EXPECT_TRUE(rc->AdStatus);
    EXPECT_EQ(rc->Current_Version, "2.0.0");
    EXPECT_EQ(rc->AppOpen_by, "AppLovin,AdMob");
    EXPECT_EQ(rc->Banner_by, "Unity");
    EXPECT_EQ(rc->InterAd_by, "AdMob,Unity");
    EXPECT_EQ(rc->RewardAd_by, "AppLovin");
    EXPECT_TRUE(rc->TestMode);
    EXPECT_EQ(rc->ReviewPopText, "Like it?");
    EXPECT_EQ(rc->ShowReviewAfter, 5);

    EXPECT_TRUE(dispatcher->adStatus());
    // RConfig keeps the whole list "AppLovin,AdMob", while the dispatcher holds just "AppLovin".
    // The interstitial list below reaches it uncut, as "AdMob,Unity".
    EXPECT_EQ(dispatcher->AppOpen_Provider, "AppLovin") << "only the first app-open key is ever used";
    EXPECT_EQ(dispatcher->bannerProvider(), "Unity");
    EXPECT_EQ(dispatcher->interProvider(), "AdMob,Unity");
    EXPECT_EQ(dispatcher->rewardProvider(), "AppLovin");
    EXPECT_TRUE(dispatcher->testMode());

    EXPECT_EQ(push.checks, 1);
    EXPECT_EQ(push.setUps, 1);
    const std::vector<std::string> said = lines();
    // Must stop the test on failure, because front() and back() need a line to read. Only the ends
    // are compared, since the dispatcher may log lines of its own in between.
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said.front(), "Fetch completed successfully!");
    EXPECT_EQ(said.back(), "Remote data loaded and ready (last fetch time 2025-01-01 12:00:00 UTC).");

    frames(120);   // one attempt a launch
    EXPECT_EQ(config.calls.size(), 3u);
    EXPECT_EQ(push.checks, 1);
}

TEST_F(RConfigTest, OfflineAtLaunchSetsTheOfflineValuesAndAsksNothing) {
    device.setOnline(false);
    launch();
    // Both flags are raised by hand so that the false expected below proves the offline path
    // writes them, rather than leaving a default in place.
    rc->AskForUpdate = true;
    rc->AdStatus = true;
    frames(1);
    device.setOnline(true);   // coming back later changes nothing in this launch
    frames(60);
    EXPECT_EQ(StoredPrefs::ReviewInt(), 1);
    EXPECT_FALSE(rc->AskForUpdate);
    EXPECT_FALSE(rc->AdStatus);
    // Offline, the version becomes the build's own and the threshold goes from the scene's 7 to 3,
    // while the review text stays as the scene set it.
    EXPECT_EQ(rc->Current_Version, SKYVOLT_VERSION);
    EXPECT_EQ(rc->ShowReviewAfter, 3);
    EXPECT_EQ(rc->ReviewPopText, "scene text");
    EXPECT_TRUE(config.calls.empty());
    EXPECT_EQ(push.checks, 0) << "no registration in a launch without published values";
    EXPECT_FALSE(dispatcher->adStatus());
    EXPECT_EQ(dispatcher->bannerProvider(), "") << "the dispatcher never got its settings";
    EXPECT_TRUE(capture.lines().empty());
}

// Every ending but a published one logs its line (or none) and leaves the scene values, the ads
// and push messaging alone.
TEST_F(RConfigTest, EveryOtherEndingLogsItsLineAndPublishesNothing) {
    using S = Client::FetchStatus;
    using R = Client::FailureReason;
    using T = Client::TaskState;
    // `task` is how the fetch call ended and `status` is what info() reports afterwards. The two
    // are judged separately: a completed task whose status is still pending logs the success line
    // and then the pending one.
    const struct {
        const char* name;
        DependencyStatus dependencies;
        T task;
        S status;
        R reason;
        std::vector<std::string> lines;
    } cases[] = {
        {"throttled", DependencyStatus::Available, T::Faulted, S::Failure, R::Throttled,
         {"Fetch throttled until 2025-01-01 12:02:00 UTC"}},
        {"error", DependencyStatus::Available, T::Faulted, S::Failure, R::Error, {"Fetch failed for unknown reason"}},
        {"invalid", DependencyStatus::Available, T::Faulted, S::Failure, R::Invalid, {}},
        {"pending", DependencyStatus::Available, T::Cancelled, S::Pending, R::None, {"Latest Fetch call still pending."}},
        {"completed, still pending", DependencyStatus::Available, T::Completed, S::Pending, R::None,
         {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {"invalid address", DependencyStatus::UnavailableInvalid, T::Completed, S::Success, R::None,
         {"Not all remote configuration dependencies could be resolved: UnavailableInvalid"}},
        {"no service", DependencyStatus::UnavailableMissing, T::Completed, S::Success, R::None,
         {"Not all remote configuration dependencies could be resolved: UnavailableMissing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A launch makes one attempt, so each case needs a world of its own. The fixture's world
        // stays without objects in this test; only its device, store and capture are shared.
        eng::World fresh;
        ScriptedConfig answers(fresh);
        ScriptedPush pushes;
        answers.dependencies = c.dependencies;
        answers.task = c.task;
        // The third field is the end of throttling: 12:00:00 plus 120 s gives the 12:02:00 in the
        // throttled line. The fourth is the fetch time.
        answers.result = {c.status, c.reason, kFetched + std::chrono::seconds(120), kFetched};
        answers.document = kDocument;
        fresh.setDevice(&device);
        fresh.setPrefs(&prefs);
        fresh.provide<RemoteConfigClient>(&answers);
        fresh.provide<PushClient>(&pushes);
        AdsManager* ads = fresh.createObject("Ads")->addComponent<AdsManager>();
        RConfig* r = fresh.createObject("RConfig")->addComponent<RConfig>();
        // The document offers "2.0.0", so this text surviving the frames shows that nothing was
        // published.
        r->Current_Version = "scene version";
        fresh.createObject("Push")->addComponent<PushNotif>();
        // Drops whatever creating the components logged, so that the exact comparison covers only
        // what the frames log.
        capture.clear();
        for (int i = 0; i < 10; ++i) fresh.frame(1.0 / 60);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(r->Current_Version, "scene version");
        EXPECT_FALSE(ads->adStatus());
        EXPECT_EQ(pushes.checks, 0);
        // A failed dependency check ends the chain before the fetch. No case reaches "activate",
        // even the one whose task completes, because its status is not Success.
        const bool asked = c.dependencies == DependencyStatus::Available;
        const std::vector<std::string> calls = asked ? std::vector<std::string>{"check", "fetch 0"}
                                                     : std::vector<std::string>{"check"};
        EXPECT_EQ(answers.calls, calls);
    }
}

TEST_F(RConfigTest, AWorldWithoutTheServiceReportsItMissing) {
    // Replaces the client that SetUp provided. The absent service gives the same line as a client
    // that answers UnavailableMissing, and the launch is still counted.
    world.provide<RemoteConfigClient>(nullptr);
    launch();
    frames(3);
    EXPECT_EQ(lines(), std::vector<std::string>{"Not all remote configuration dependencies could be resolved: UnavailableMissing"});
    EXPECT_EQ(StoredPrefs::ReviewInt(), 1);
}

// A threshold that is not a decimal whole number keeps 3, with one warning naming the key.
TEST_F(RConfigTest, TheReviewThresholdIsADecimalNumberOrThree) {
    // Zero and negative numbers are accepted, while a fraction or a space on either side is
    // refused. 99999999999 has only digits but does not fit an int. "abc" follows the accepted -1,
    // so its 3 must be written anew and not left over.
    const struct {
        std::string text;
        int threshold;
        bool warned;
    } cases[] = {{"5", 5, false}, {"12", 12, false}, {"0", 0, false},  {"-1", -1, false}, {"abc", 3, true},
                 {"", 3, true},   {"4.5", 3, true},  {" 4", 3, true}, {"4 ", 3, true},  {"99999999999", 3, true}};
    launch();
    frames(5);
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        config.document["Ask_Review_Counter"] = c.text;
        // Makes the edited document readable. The copy happens in the queue, so a frame has to
        // pass before ShowData() can see the new text.
        config.activate([](bool) {});
        frames(1);
        capture.clear();
        // Called directly to publish again within the same launch, as RConfig would not fetch a
        // second time by itself.
        rc->ShowData();
        EXPECT_EQ(rc->ShowReviewAfter, c.threshold);
        std::vector<std::string> warnings;   // the dispatcher's own lines (this world has no networks) aside
        for (const auto& l : capture.lines())
            if (l.level == eng::LogLevel::Warning) warnings.push_back(l.text);
        if (c.warned) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("\"Ask_Review_Counter\""), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("keeps its threshold of 3"), std::string::npos) << warnings[0];
        } else {
            EXPECT_TRUE(warnings.empty());
        }
    }
}

TEST_F(RConfigTest, FirstRunWorkAndTheMusicAKilledAdLeftOff) {
    // An empty optional means the key is not written before the launch. Music comes back on when
    // MusicPref is 0, Temp_Music is 1 and no ad is running. In the last row the unwritten
    // Temp_Music counts as 1, so music returns there too.
    const struct {
        const char* name;
        std::optional<int> tempN, musicPref, tempMusic;
        bool adRunning;
        int wantTempN, wantMusicPref, wantTempMusic;
    } cases[] = {
        {"first launch ever", {}, {}, {}, false, 100, 1, 1},
        {"killed during an ad", 100, 0, 1, false, 100, 1, 1},
        {"the player turned music off", 100, 0, 0, false, 100, 0, 0},
        {"music on", 100, 1, 1, false, 100, 1, 1},
        {"an ad still running", 100, 0, 1, true, 100, 0, 1},
        {"later launch, Temp_Music never written", 100, 0, {}, false, 100, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World fresh;
        eng::PrefsStore store("");
        fresh.setDevice(&device);
        fresh.setPrefs(&store);
        if (c.tempN) store.setInt(StoredPrefs::TempNKey, *c.tempN);
        if (c.musicPref) store.setInt(StoredPrefs::MusicPrefKey, *c.musicPref);
        if (c.tempMusic) store.setInt(StoredPrefs::TempMusicKey, *c.tempMusic);
        // Set before the component is added, because the work under test happens during creation:
        // no frame is run before the expectations.
        AdsManager::IsAdsRunning = c.adRunning;
        fresh.createObject("RConfig")->addComponent<RConfig>();
        // The fallback of 10 differs from the expected 100, so an unwritten key cannot pass. For
        // Temp_Music the fallback equals the wanted 1, which is why hasKey() is checked as well.
        EXPECT_EQ(store.getInt(StoredPrefs::TempNKey, 10), c.wantTempN);
        EXPECT_EQ(store.getInt(StoredPrefs::MusicPrefKey), c.wantMusicPref);
        EXPECT_EQ(store.getInt(StoredPrefs::TempMusicKey, 1), c.wantTempMusic);
        EXPECT_EQ(store.hasKey(StoredPrefs::TempMusicKey), c.tempMusic.has_value() || !c.tempN.has_value())
            << "Temp_Music is written on the first launch only";
        AdsManager::IsAdsRunning = false;
    }
}

TEST_F(RConfigTest, ASecondInstanceRemovesItselfAndTheFirstKeepsItsPublishedValues) {
    launch();
    // Lets the first instance publish before the copy arrives, so the test can see whether the
    // copy disturbs values already in place.
    frames(5);
    ASSERT_EQ(rc->Current_Version, "2.0.0");
    eng::GameObject* again = world.createObject("RConfig");
    RConfig* second = again->addComponent<RConfig>();
    second->Current_Version = "scene value";
    frames(5);
    EXPECT_EQ(RConfig::rC.get(), rc);
    // Checked after five more frames, so the test requires the copy to be gone by then and not at
    // the moment it is added.
    EXPECT_EQ(world.findObjectsOfType<RConfig>().size(), 1u);
    EXPECT_EQ(rc->Current_Version, "2.0.0");
    EXPECT_EQ(StoredPrefs::ReviewInt(), 1) << "the removed copy counts no launch";
    EXPECT_EQ(config.calls.size(), 3u) << "and fetches nothing";
}

// ---------------------------------------------------------------- push

TEST_F(RConfigTest, AFailedPushCheckLogsItsErrorAndTheHandlersAreSubscribedAllTheSame) {
    push.dependencies = DependencyStatus::UnavailableOther;
    launch();
    frames(5);
    EXPECT_EQ(push.setUps, 0);
    EXPECT_NE(std::find(lines().begin(), lines().end(),
                        "Not all push messaging dependencies could be resolved: UnavailableOther"),
              lines().end());
    // Exactly one handler of each kind, although setUpDefaultInstance() was never called:
    // subscribing does not depend on the outcome of the check.
    ASSERT_EQ(push.tokenHandlers.size(), 1u);
    ASSERT_EQ(push.messageHandlers.size(), 1u);
    capture.clear();
    // The token's text must not appear in the log, only the fact that one came. The line break in
    // the sender is written as a backslash and an n, which keeps the message on one line.
    push.raise("0123abcd", "Ops\nteam");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Received a registration token.", "Received a new message from: Ops\\nteam"}));
}

TEST_F(RConfigTest, WithoutAPushNotifAmongTheLoadedObjectsTheLaunchSaysSo) {
    // The dispatcher is present so that PushNotif is the only one of the launch's three components
    // left out.
    eng::GameObject* ads = world.createObject("Ads");
    ads->addComponent<AdsManager>();
    world.createObject("RConfig")->addComponent<RConfig>();
    frames(5);
    EXPECT_EQ(push.checks, 0);
    bool said = false;
    for (const auto& l : capture.lines())
        said |= l.level == eng::LogLevel::Error && l.text.find("no PushNotif among the loaded objects") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
