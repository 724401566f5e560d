#pragma once
// The app-wide start-up work and the remote configuration of the launch: the values other parts of
// the game read through `rC` (ads on or off, provider lists, the live version for the update
// prompt, the review prompt's threshold and text). Until the values are fetched and published they
// hold what the scene sets.
//
// One instance lives for the whole launch: the first one created takes `rC` and survives scene
// loads; any later one (its scene loaded again) removes its own object. Put it on a root object.
//
// A launch: on creation the frame rate and screen sleep are set and the first-run work is done; on
// the first frame the launch is counted ("ReviewInt") and the one fetch attempt of the launch
// starts. Offline, the offline values are set and nothing is fetched. Online, the client's
// dependency check, the fetch and the activation follow one another, each continuing on the main
// thread; once the values are activated they are published (ShowData), the ad dispatcher gets its
// settings, push messaging starts (PushNotif.InitPushNotif) and the launch logs that the data is
// ready. Any other ending (dependencies missing, fetch throttled, failed, invalid or still pending)
// logs its line and publishes nothing: ads and push messaging stay off for the launch.
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"
#include "game/services/DependencyStatus.h"
#include "game/services/RemoteConfigClient.h"

class RConfig : public eng::Component {
public:
    static constexpr const char* DependencyError = "Not all remote configuration dependencies could be resolved: ";
    static constexpr int OfflineReviewAfter = 3;   // also kept when "Ask_Review_Counter" is not a number

    static inline eng::Ref<RConfig> rC;
    bool TestMode = false;
    std::string Current_Version;
    bool AdStatus = false;
    bool AskForUpdate = false;
    std::string AppOpen_by;
    std::string Banner_by;
    std::string InterAd_by;
    std::string RewardAd_by;
    int ShowReviewAfter = 0;
    std::string ReviewPopText;

    // Publishes the active remote values into the fields above, then hands the ad settings to the
    // dispatcher (AdsManager.SetInfos).
    void ShowData();
    // Asks the client for a fresh document (cache lifetime zero); FetchComplete continues.
    void FetchDataAsync();

    // "2025-01-01 00:00:00 UTC": how the launch's log lines write a moment.
    static std::string DateTimeText(RemoteConfigClient::Clock::time_point t);

    void awake() override;
    void start() override;
    static void reflect(eng::TypeBuilder<RConfig>& t);

private:
    void StartFetch();
    void DependenciesChecked(DependencyStatus status);
    void FetchComplete(RemoteConfigClient::TaskState state);
    void ActivationComplete();
    RemoteConfigClient* Client();

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    RemoteConfigClient::FetchInfo fetchInfo_;   // read when the fetch completed, for the last line
};
