/*
 * Carries the launch through a chain of asynchronous steps and copies the remote values into the
 * fields that other code reads through rC. StartFetch, DependenciesChecked, FetchDataAsync,
 * FetchComplete, ActivationComplete and ShowData follow in that order, each started by the one
 * before it. The continuations hold a weak reference instead of a bare pointer, so one that
 * arrives after the component has gone does nothing. The client is looked up again at each step
 * that uses it, and a world without one ends the chain at that point.
 */
#include "game/services/RConfig.h"

#include <charconv>
#include <ctime>

#include "engine/content/ContentError.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/services/LogText.h"
#include "game/services/PushNotif.h"
#include "game/state/StoredPrefs.h"

namespace {
constexpr int kFrameRate = 60;
constexpr int kFirstRunMark = 10;   // "Temp_N" before the first-run work
constexpr int kFirstRunDone = 100;

// The remote keys, in the order ShowData reads them.
constexpr const char* kAskForUpdate = "_Android_Ask_For_Update";
constexpr const char* kShowAds = "_Android_ShowAds";
constexpr const char* kLiveVersion = "Live_Android_Version";
constexpr const char* kAppOpen = "Android_AppOpen";
constexpr const char* kBanner = "Android_Banner";
constexpr const char* kInterAd = "Android_InterAd";
constexpr const char* kRewardedAd = "Android_RewardedAd";
constexpr const char* kTestMode = "Android_TestMode";
constexpr const char* kReviewPopText = "ReviewPopText";
constexpr const char* kReviewCounter = "Ask_Review_Counter";
}  // namespace

void RConfig::reflect(eng::TypeBuilder<RConfig>& t) {
    t.staticField("rC", &RConfig::rC)
        .field("TestMode", &RConfig::TestMode)
        .field("Current_Version", &RConfig::Current_Version)
        .field("AdStatus", &RConfig::AdStatus)
        .field("AskForUpdate", &RConfig::AskForUpdate)
        .field("AppOpen_by", &RConfig::AppOpen_by)
        .field("Banner_by", &RConfig::Banner_by)
        .field("InterAd_by", &RConfig::InterAd_by)
        .field("RewardAd_by", &RConfig::RewardAd_by)
        .field("ShowReviewAfter", &RConfig::ShowReviewAfter, eng::FieldRange{0, 1000000})
        .field("ReviewPopText", &RConfig::ReviewPopText)
        .method("ShowData", &RConfig::ShowData)
        .method("FetchDataAsync", &RConfig::FetchDataAsync);
}

// The longest usual result, such as "2025-01-01 00:00:00 UTC", takes 23 characters and a
// terminator, which fits the buffer. A default time point, as fetchTime holds before a successful
// fetch, comes out as 1970-01-01 00:00:00 UTC.
std::string RConfig::DateTimeText(RemoteConfigClient::Clock::time_point t) {
    const std::time_t secs = RemoteConfigClient::Clock::to_time_t(t);
    std::tm utc{};
    // gmtime_r fills the caller's struct, where gmtime would hand back a static one shared with
    // other callers.
    if (!gmtime_r(&secs, &utc)) return "(no time)";
    char out[40];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return out;
}

RemoteConfigClient* RConfig::Client() { return world().service<RemoteConfigClient>(); }

// ---------------------------------------------------------------- launch

void RConfig::awake() {
    // This only reports; the rest of awake still runs on a misplaced object.
    if (gameObject().parent())
        eng::ContentError::report(world(), gameObject().contentFile(), gameObject().path(), "RConfig",
                                  "must sit on a root object, the only kind that survives scene loads");
    RConfig* live = rC.get();
    // rC counts as free when it is empty, already names this component, or names one that has been
    // removed. Only a different, still present instance makes this one the duplicate.
    const bool launch = !(live && live != this && !live->removed());
    if (!launch) {
        // A duplicate removes its object but carries on below. Setting the frame rate and the
        // screen again changes nothing, while restoring the music is kept to the launch itself.
        world().destroy(&gameObject());
    } else {
        rC = this;
        gameObject().setSurvivesSceneLoad(true);
    }
    world().device().setTargetFrameRate(kFrameRate);
    world().device().setScreenNeverSleeps(true);
    // An absent "Temp_N" reads as 10, so a fresh store passes this test. Writing 100 makes later
    // launches skip the block.
    if (StoredPrefs::TempN() == kFirstRunMark) {
        StoredPrefs::SetTempN(kFirstRunDone);
        StoredPrefs::SetTempMusic(1);
    }
    // The app may have been closed while an ad silenced the music ("MusicPref" 0): the player's own
    // choice ("Temp_Music") says whether it should be on, so a killed ad never mutes it for good.
    if (launch && !AdsManager::IsAdsRunning && StoredPrefs::MusicPref() == 0 && StoredPrefs::TempMusic() == 1)
        StoredPrefs::SetMusicPref(1);
}

void RConfig::start() {
    // Counted before the network is looked at, so offline launches count too. An absent value
    // reads as 0, which makes the first launch number 1.
    StoredPrefs::SetReviewInt(StoredPrefs::ReviewInt() + 1);
    StartFetch();
}

void RConfig::StartFetch() {
    if (!world().device().internetReachable()) {
        // No fetch and no retry in this launch: the dispatcher never gets its settings.
        AskForUpdate = false;
        // The installed version stands in for the live one, so a comparison of the two finds no
        // newer version.
        Current_Version = world().device().appVersion();
        ShowReviewAfter = OfflineReviewAfter;
        AdStatus = false;
        return;
    }
    eng::Ref<RConfig> self(this);
    RemoteConfigClient* client = Client();
    // Posting instead of calling keeps the order a real client gives: StartFetch has returned
    // before DependenciesChecked runs.
    if (!client) {
        // A world without the service: its check says it is missing, on the main thread as always.
        world().mainThread().post([self] {
            if (RConfig* r = self.get()) r->DependenciesChecked(DependencyStatus::UnavailableMissing);
        });
        return;
    }
    client->checkDependencies([self](DependencyStatus status) {
        if (RConfig* r = self.get()) r->DependenciesChecked(status);
    });
}

// Available is the one status that leads to a fetch; any other ends the chain with an error line
// naming it.
void RConfig::DependenciesChecked(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available)
        FetchDataAsync();
    else
        eng::Log::error(std::string(DependencyError) + DependencyStatusName(status));
}

// It is public and registered by name, so it can be called without the dependency check and has to
// look for the client itself.
void RConfig::FetchDataAsync() {
    RemoteConfigClient* client = Client();
    if (!client) {
        eng::Log::error(std::string(DependencyError) + DependencyStatusName(DependencyStatus::UnavailableMissing));
        return;
    }
    eng::Ref<RConfig> self(this);
    client->fetch(std::chrono::seconds(0), [self](RemoteConfigClient::TaskState state) {
        if (RConfig* r = self.get()) r->FetchComplete(state);
    });
}

// The branch taken depends on the client's own record of the last fetch, not on the task state. A
// fetch cancelled because another is running, for example, logs no completion line and then finds
// Pending.
void RConfig::FetchComplete(RemoteConfigClient::TaskState state) {
    using Status = RemoteConfigClient::FetchStatus;
    using Reason = RemoteConfigClient::FailureReason;
    // Says only that the task ran to its end, whatever the fetch status below.
    if (state == RemoteConfigClient::TaskState::Completed) eng::Log::info("Fetch completed successfully!");
    RemoteConfigClient* client = Client();
    if (!client) return;
    fetchInfo_ = client->info();
    switch (fetchInfo_.lastFetchStatus) {
        case Status::Success: {
            eng::Ref<RConfig> self(this);
            // The flag saying whether anything changed is ignored on purpose: a document equal to
            // the active one must still be published, or ads and push messaging would not start.
            client->activate([self](bool) {
                if (RConfig* r = self.get()) r->ActivationComplete();
            });
            break;
        }
        case Status::Failure:
            if (fetchInfo_.lastFetchFailureReason == Reason::Throttled)
                eng::Log::info("Fetch throttled until " + DateTimeText(fetchInfo_.throttledEndTime));
            else if (fetchInfo_.lastFetchFailureReason == Reason::Error)
                eng::Log::info("Fetch failed for unknown reason");
            break;   // an invalid document: the client has said what was wrong with it
        case Status::Pending:
            eng::Log::info("Latest Fetch call still pending.");
            break;
    }
}

// ShowData goes first so that the fields are filled before push messaging starts. A missing
// dispatcher or PushNotif is logged and does not hold back the steps after it.
void RConfig::ActivationComplete() {
    ShowData();
    if (PushNotif* push = world().findObjectOfType<PushNotif>())
        push->InitPushNotif();
    else
        eng::Log::error("push messaging: no PushNotif among the loaded objects to start; put one beside RConfig");
    eng::Log::info("Remote data loaded and ready (last fetch time " + DateTimeText(fetchInfo_.fetchTime) + ").");
}

// ---------------------------------------------------------------- publishing

void RConfig::ShowData() {
    RemoteConfigClient* client = Client();
    // Returning before the first assignment leaves the fields with the values they had.
    if (!client) {
        eng::Log::error("remote configuration: no client to read the values from");
        return;
    }
    AskForUpdate = client->boolean(kAskForUpdate);
    AdStatus = client->boolean(kShowAds);
    Current_Version = client->text(kLiveVersion);
    AppOpen_by = client->text(kAppOpen);
    Banner_by = client->text(kBanner);
    InterAd_by = client->text(kInterAd);
    RewardAd_by = client->text(kRewardedAd);
    TestMode = client->boolean(kTestMode);
    ReviewPopText = client->text(kReviewPopText);
    // Read as text so that a bad value can be told from a real 0. Before any activation the key
    // reads as empty, which takes the fallback below.
    const std::string counter = client->text(kReviewCounter);
    int after = 0;
    auto [end, ec] = std::from_chars(counter.data(), counter.data() + counter.size(), after);
    // The whole text must be used up: "5" gives 5, while "5 " stops early, "" has no digits and
    // "99999999999" overflows an int, so these three give 3.
    if (counter.empty() || ec != std::errc() || end != counter.data() + counter.size()) {
        eng::Log::warning(std::string("remote configuration: \"") + kReviewCounter + "\" holds " + LogText::Quoted(counter) +
                          ", not a decimal whole number; the review prompt keeps its threshold of " +
                          std::to_string(OfflineReviewAfter));
        after = OfflineReviewAfter;
    }
    ShowReviewAfter = after;

    // Looked up only after the fields are written, so they stay published even when there is no
    // dispatcher.
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) {
        eng::Log::error("remote configuration: no ad dispatcher to hand the ad settings to; put AdsManager in the "
                        "loading scene");
        return;
    }
    ads->SetInfos();   // which takes the values just published through rC
}
