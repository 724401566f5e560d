#pragma once
// The AppLovin network's library, as the AppLovin adapter uses it. The front end provides it:
// `world.provide<applovin::MaxSdk>(&library)`. Calls come from the main thread; every event comes
// on the library's own thread, and each passes the ad unit id and what is known about the ad or
// the error.
//
// The SDK key must be 86 letters, digits and hyphens, and a unit id 16 lower-case hexadecimal
// characters; with a malformed key every load fails, and a malformed unit id fails its own load,
// both with ErrorInfo::InvalidRequest.
#include <string>

#include "game/ads/AdEvent.h"
#include "game/ads/applovin/MaxTypes.h"

namespace applovin {

class MaxSdk {
public:
    virtual ~MaxSdk() = default;

    // ---- the library
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;
    AdEvent<SdkConfiguration> OnSdkInitializedEvent;

    // ---- banner
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    AdEvent<std::string, AdInfo> OnBannerAdLoadedEvent;
    AdEvent<std::string, ErrorInfo> OnBannerAdLoadFailedEvent;
    AdEvent<std::string, AdInfo> OnBannerAdClickedEvent;
    AdEvent<std::string, AdInfo> OnBannerAdRevenuePaidEvent;
    AdEvent<std::string, AdInfo> OnBannerAdExpandedEvent;
    AdEvent<std::string, AdInfo> OnBannerAdCollapsedEvent;

    // ---- interstitial
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                                  const std::string& customData = "") = 0;
    AdEvent<std::string, AdInfo> OnInterstitialLoadedEvent;
    AdEvent<std::string, ErrorInfo> OnInterstitialLoadFailedEvent;
    AdEvent<std::string, AdInfo> OnInterstitialDisplayedEvent;
    AdEvent<std::string, ErrorInfo, AdInfo> OnInterstitialAdFailedToDisplayEvent;
    AdEvent<std::string, AdInfo> OnInterstitialClickedEvent;
    AdEvent<std::string, AdInfo> OnInterstitialHiddenEvent;

    // ---- rewarded ad
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                                const std::string& customData = "") = 0;
    AdEvent<std::string, AdInfo> OnRewardedAdLoadedEvent;
    AdEvent<std::string, ErrorInfo> OnRewardedAdLoadFailedEvent;
    AdEvent<std::string, AdInfo> OnRewardedAdDisplayedEvent;
    AdEvent<std::string, ErrorInfo, AdInfo> OnRewardedAdFailedToDisplayEvent;
    AdEvent<std::string, AdInfo> OnRewardedAdClickedEvent;
    AdEvent<std::string, AdInfo> OnRewardedAdRevenuePaidEvent;
    AdEvent<std::string, AdInfo> OnRewardedAdHiddenEvent;
    AdEvent<std::string, Reward, AdInfo> OnRewardedAdReceivedRewardEvent;

    // ---- app-open ad
    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId) = 0;
    AdEvent<std::string, AdInfo> OnAppOpenHiddenEvent;
};

}  // namespace applovin
