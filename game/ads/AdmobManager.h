#pragma once
// Serves the provider key "AdMob" through the AdMob network's library (admob::MobileAds, provided
// by the front end): banners, interstitials, rewarded ads (the network's rewarded interstitial)
// and app-open ads. It keeps one interstitial and one rewarded ad loaded between requests, ends
// every full-screen request through the dispatcher, and passes what it cannot serve to the next
// provider (AdsManager::ShowNextProvider).
//
// Rewards are granted when the rewarded ad closes (CanGiveRV). App-open ads are shown as soon as
// the first one has loaded after start-up and at each return to the foreground, while the
// dispatcher's AppOpen_Provider is "AdMob"; they neither silence the game nor depend on ads being
// switched on.
//
// The library reports on its own thread; every report reaches this component on the main thread,
// in the next frame (MainThreadRelay). A report about an ad that is not the one this adapter holds
// or shows (a close that comes twice, or for an ad never opened, a reward after the close, the
// load callback of a replaced load) does nothing.
//
// Content: on a root object of the loading scene that survives scene loads, beside AdsManager.
// Unit ids come from ads.json (AdNetworkIds); IsTestMode picks the test ids.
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
#include "game/ads/admob/MobileAds.h"

class AdmobManager : public eng::Component, public AdNetwork {
public:
    // The one targeting keyword that interstitial requests carry.
    static constexpr const char* kInterstitialKeyword = "arcade";

    static inline eng::Ref<AdmobManager> Instance;
    bool IsTestMode = false;
    std::shared_ptr<admob::BannerView> bannerView;
    static inline bool OnBannerAdsLoaded = false;
    std::shared_ptr<admob::InterstitialAd> interstitial;

    void InitializeAdMobAds();
    void InitBanner(const std::string& provider) override;
    void ShowInterstitial(const std::string& provider);
    void ShowRewardedInterstitialAd(const std::string& provider);
    void ShowAppOpenAd();
    void LoadAppOpenAd(bool isFirst);
    void ShowBnr();
    void HideBnr();
    void InitInter();
    void InitRVInter();

    // AdNetwork: the dispatcher's view of this adapter.
    void ServeInterstitial(const std::string& provider) override { ShowInterstitial(provider); }
    void ServeRewarded(const std::string& provider) override { ShowRewardedInterstitialAd(provider); }
    void SetTestMode(bool on) override { IsTestMode = on; }
    void Initialize() override { InitializeAdMobAds(); }

    // The unit ids to use in place of ads.json's (tests).
    void UseIds(const AdmobIds& ids) { ids_ = ids; }

    void awake() override;
    static void reflect(eng::TypeBuilder<AdmobManager>& t);

private:
    void RequestBanner(const std::string& bnrId);
    void RequestInterstitial();
    void RegisterEventHandlers(const std::shared_ptr<admob::InterstitialAd>& ad);
    void RegisterEventHandlers(const std::shared_ptr<admob::RewardedInterstitialAd>& ad);
    void Callbacks_Appopen(const std::shared_ptr<admob::AppOpenAd>& ad);
    void OnAppStateChanged(admob::AppState state);
    void OnBannerAdLoaded();
    void OnBannerAdLoadFailed(const admob::AdError& error);
    void ShowNextProvider_BNRAd();
    void ShowNextProvider_InterAd();
    void ShowNextProvider_RVAd();

    void OnInitialized();
    void OnInterstitialLoaded(const std::shared_ptr<admob::InterstitialAd>& ad, const std::optional<admob::AdError>& error);
    void OnRewardedLoaded(const std::shared_ptr<admob::RewardedInterstitialAd>& ad,
                          const std::optional<admob::AdError>& error);
    void OnAppOpenLoaded(const std::shared_ptr<admob::AppOpenAd>& ad, const std::optional<admob::AdError>& error,
                         bool isFirst);
    void OnInterstitialClosed(const std::shared_ptr<admob::InterstitialAd>& ad, const admob::AdError* failure);
    void OnRewardedClosed(const std::shared_ptr<admob::RewardedInterstitialAd>& ad, const admob::AdError* failure);
    // The library, or nothing (reported once) when the front end provides none.
    admob::MobileAds* Library();
    const AdmobUnitIds& Units() const { return IsTestMode ? ids_.test : ids_.production; }

    std::string AdProvider;
    std::shared_ptr<admob::RewardedInterstitialAd> rewardedInterstitialAd;
    bool CanGiveRV = false;
    std::shared_ptr<admob::AppOpenAd> appOpenAd;
    bool isLoading_Appopen = false;

    AdmobIds ids_;
    std::optional<MainThreadRelay<AdmobManager>> relay_;
    bool started_ = false;
    bool initialized_ = false;
    // The full-screen ads on screen: the only ones whose close (or reward) counts.
    std::shared_ptr<admob::InterstitialAd> interOnScreen_;
    std::shared_ptr<admob::RewardedInterstitialAd> rewardedOnScreen_;
    std::shared_ptr<admob::AppOpenAd> appOpenOnScreen_;
    eng::LogOnce missing_;
};
