#pragma once
// Serves the provider key "Unity" through the Unity network's library (unityads::UnityAdsLibrary,
// provided by the front end): banners, interstitials and rewarded ads; no app-open ads. Once the
// library has initialised it loads one interstitial and one rewarded ad, and loads each again after
// it has been shown, failed to show or failed to load (at once, with no limit: the library takes
// its time to report a failure). A request shows its placement without asking whether it has
// loaded; a show that fails restores the game's sound and passes the request on.
//
// The component takes the library's results as its three listener roles (initialisation, load,
// show), through a shared UnityAdsListenerRelay that brings each to the main thread.
//
// A show failure goes on along the list of the kind of the request it belongs to, interstitial or
// rewarded, even while the two placement ids are still empty and cannot tell them apart (a request
// before the library has initialised). A result that belongs to no show under way (a completion
// or failure that comes twice, or without a show) does nothing, and so does a load failure that
// belongs to no load under way.
//
// Content: on a root object of the loading scene that survives scene loads, beside AdsManager.
// The game id and placement ids come from ads.json (AdNetworkIds).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/LogOnce.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdNetworkIds.h"
#include "game/ads/MainThreadRelay.h"
#include "game/ads/unity/UnityAdsLibrary.h"

class UnityAdsListenerRelay;

class UnityAds : public eng::Component, public AdNetwork {
public:
    static inline eng::Ref<UnityAds> Instance;
    bool TestMode = false;
    static inline bool OnBannerAdsLoaded = false;

    void InitializeUnityAds();
    void InitBanner(const std::string& provider) override;
    void ShowInterAd(const std::string& provider);
    void ShowRV(const std::string& provider);
    void LoadRewardedAd();
    void AfterRewardAd();
    void InitInterAd();
    void InitRVAds();

    // The listener roles, on the main thread.
    void OnInitializationComplete();
    void OnInitializationFailed(unityads::InitializationError error, const std::string& message);
    void OnUnityAdsAdLoaded(const std::string& placementId);
    void OnUnityAdsFailedToLoad(const std::string& placementId, unityads::LoadError error, const std::string& message);
    void OnUnityAdsShowFailure(const std::string& placementId, unityads::ShowError error, const std::string& message);
    void OnUnityAdsShowStart(const std::string& placementId);
    void OnUnityAdsShowClick(const std::string& placementId);
    void OnUnityAdsShowComplete(const std::string& placementId, unityads::ShowCompletionState state);

    // AdNetwork: the dispatcher's view of this adapter.
    void ServeInterstitial(const std::string& provider) override { ShowInterAd(provider); }
    void ServeRewarded(const std::string& provider) override { ShowRV(provider); }
    void SetTestMode(bool on) override { TestMode = on; }
    void Initialize() override { InitializeUnityAds(); }

    // The game id and placement ids to use in place of ads.json's (tests).
    void UseIds(const UnityIds& ids) { ids_ = ids; }

    void awake() override;
    static void reflect(eng::TypeBuilder<UnityAds>& t);

private:
    void LoadBannerAd();
    void LoadInerstitialAd();
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);
    void ShowNextProvider_BNRAd();
    void ShowNextProvider_InterAd();
    void ShowNextProvider_RVAd();
    void Load(const std::string& placementId);
    unityads::UnityAdsLibrary* Library();

    std::string _gameId;
    std::string _BanneradUnitId;
    std::string AdProvider;
    std::string _InteradUnitId;
    std::string _RewardadUnitId;

    enum class Showing { Nothing, Interstitial, Rewarded };
    UnityIds ids_;
    std::shared_ptr<UnityAdsListenerRelay> listener_;
    std::optional<MainThreadRelay<UnityAds>> relay_;
    bool started_ = false;
    bool initialized_ = false;
    Showing showing_ = Showing::Nothing;
    std::string showingPlacement_;
    std::map<std::string, int> loads_;   // placement -> loads under way
    eng::LogOnce missing_;
};
