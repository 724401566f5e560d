#pragma once
// Serves the provider key "AppLovin" through the AppLovin network's library (applovin::MaxSdk,
// provided by the front end). It starts the library with the app's SDK key, keeps an interstitial
// and a rewarded ad loading in the background, retries a failed load after 2 to the power
// min(6, failures in a row) seconds of game time (the delayed calls "LoadInterstitial" and
// "LoadRewardedAd"), shows banners on an opaque white strip at the bottom centre, ends every
// full-screen request through the dispatcher and passes what it cannot serve to the next provider.
//
// A rewarded request is granted when the network reports the reward, which may be while the ad is
// still on screen. While the dispatcher's AppOpen_Provider is "AppLovin", a return to the
// foreground shows this network's app-open ad, or, when none is ready, hands app-open ads over to
// AdMob for the rest of the app run. App-state changes come from the AdMob library's notifier.
//
// The library reports on its own thread; every report reaches this component on the main thread,
// in the next frame. Reports that do not belong to a load under way or an ad on screen (a load
// result or a close that comes twice, a close without a show) do nothing, and a show grants at
// most one reward: a second one does nothing, and so does a reward that comes after the close once
// another ad request is under way (it would grant that one).
//
// Content: on a root object of the loading scene that survives scene loads, beside AdsManager.
// The SDK key and unit ids come from ads.json (AdNetworkIds).
#include <optional>
#include <string>

#include "engine/log/LogOnce.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AdNetworkIds.h"
#include "game/ads/MainThreadRelay.h"
#include "game/ads/admob/AdmobTypes.h"
#include "game/ads/applovin/MaxSdk.h"

class AppLovinManager : public eng::Component, public AdNetwork {
public:
    static inline eng::Ref<AppLovinManager> Instance;
    static inline bool OnBannerAdsLoaded = false;

    void InitializeAppLovinAds();
    void InitBanner(const std::string& provider) override;
    void ShowInter(const std::string& Provider);
    void ShowRewardedAd(const std::string& provider);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void initAppOpen();
    void OnAppOpenDismissedEvent(const std::string& adUnitId, const applovin::AdInfo& adInfo);
    void ShowAdIfReady();

    // AdNetwork: the dispatcher's view of this adapter. The network has no test mode.
    void ServeInterstitial(const std::string& provider) override { ShowInter(provider); }
    void ServeRewarded(const std::string& provider) override { ShowRewardedAd(provider); }
    void SetTestMode(bool) override {}
    void Initialize() override { InitializeAppLovinAds(); }

    // The SDK key and unit ids to use in place of ads.json's (tests).
    void UseIds(const AppLovinIds& ids) { ids_ = ids; }

    void awake() override;
    static void reflect(eng::TypeBuilder<AppLovinManager>& t);

private:
    void LoadInterstitial();
    void LoadRewardedAd();
    void OnAppStateChanged(admob::AppState state);
    void ShowNextProvider_BNRAd();
    void ShowNextProvider_InterAd();
    void ShowNextProvider_RVAds();

    // Interstitial and rewarded events, on the main thread.
    void OnInterstitialLoaded(const std::string& unit);
    void OnInterstitialLoadFailed(const std::string& unit);
    void OnInterstitialEnded(const std::string& unit, bool failedToDisplay);
    void OnRewardedLoaded(const std::string& unit);
    void OnRewardedLoadFailed(const std::string& unit);
    void OnRewardReceived(const std::string& unit, const applovin::Reward& reward);
    void OnRewardedEnded(const std::string& unit, bool failedToDisplay);
    applovin::MaxSdk* Library();

    std::string bannerAdUnitId;
    std::string adInterUnitId;
    int retryAttempt = 0;
    std::string AdProvider;
    std::string RewardAdUnitId;
    int RewardRetryAttempt = 0;
    std::string AppOpenAdUnitId;

    AppLovinIds ids_;
    std::optional<MainThreadRelay<AppLovinManager>> relay_;
    bool started_ = false;
    bool interSubscribed_ = false, rewardedSubscribed_ = false, appOpenSubscribed_ = false, bannerSubscribed_ = false;
    bool dismissSubscribed_ = false;
    int interLoads_ = 0, rewardedLoads_ = 0;   // loads under way
    bool interOnScreen_ = false, rewardedOnScreen_ = false;
    bool rewardDue_ = false;   // the latest rewarded show may still report its one reward
    eng::LogOnce missing_;
};
