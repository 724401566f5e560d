#pragma once
// What the ad dispatcher asks of a network adapter. Each adapter (AdmobManager for "AdMob",
// UnityAds for "Unity", AppLovinManager for "AppLovin") is a component that also implements this
// interface, forwarding each call to its own operation of that kind:
//
//   kind          here                  AdmobManager                  UnityAds        AppLovinManager
//   banner        InitBanner            InitBanner                    InitBanner      InitBanner
//   interstitial  ServeInterstitial     ShowInterstitial              ShowInterAd     ShowInter
//   rewarded      ServeRewarded         ShowRewardedInterstitialAd    ShowRV          ShowRewardedAd
//   test mode     SetTestMode           IsTestMode = on               TestMode = on   (none: ignores it)
//   start-up      Initialize            InitializeAdMobAds            InitializeUnityAds  InitializeAppLovinAds
//
// `provider` is always the rest of the provider list after this network's key. An adapter stores
// it (its `AdProvider`) and, when its network cannot serve the request, passes it on with
// AdsManager::ShowNextProvider, the one fallback rule all adapters share. Every call, and every
// result the adapter reports back, runs on the main thread: network results are posted there
// with eng::World::mainThread().post.
#include <string>

enum class AdKind { Banner, Interstitial, Rewarded };

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void InitBanner(const std::string& provider) = 0;
    virtual void ServeInterstitial(const std::string& provider) = 0;
    virtual void ServeRewarded(const std::string& provider) = 0;
    virtual void SetTestMode(bool on) = 0;
    virtual void Initialize() = 0;

    // The request operation of one kind.
    void Serve(AdKind kind, const std::string& provider) {
        switch (kind) {
            case AdKind::Banner: InitBanner(provider); break;
            case AdKind::Interstitial: ServeInterstitial(provider); break;
            case AdKind::Rewarded: ServeRewarded(provider); break;
        }
    }
};
