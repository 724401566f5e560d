#pragma once
// The one door through which the game asks for ads. Screens ask for a banner, for an interstitial
// followed by a continuation (a scene change, a restart) or for a rewarded ad whose continuation
// is the reward. Each kind has a provider list (see ProviderList) from the remote configuration;
// the request goes to the adapter of its first key with the rest of the list, and an adapter that
// has no ad passes it on by ShowNextProvider. Around every full-screen request the game is
// silenced (IsAdsRunning, which AListener obeys, and "MusicPref" = 0) and every such request ends
// here, restoring the sound and setting the time scale back to 1:
//   - an interstitial always ends with AfterInterAd, which runs its continuation;
//   - a rewarded ad ends with AfterRV (reward earned: its continuation runs) or StartSound.
//
// Until SetInfos has run (and for the whole launch when the remote values never come: offline at
// launch, or a failed fetch) ads are off: a banner request does nothing, an interstitial runs its
// continuation at once and a rewarded ad grants nothing.
//
// Networks. Each adapter registers itself by provider key when it is created
// (`AdsManager::SetNetwork(ProviderList::AdMob, this)` in AdmobManager::awake, likewise UnityAds
// for "Unity" and AppLovinManager for "AppLovin"); tests register adapters of their own the same
// way. The registry holds weak handles, so an adapter that has gone reads as absent. A request
// that reaches a key whose adapter is absent is reported and passed on to the next provider, so it
// still ends and the game never stays silenced.
//
// Content: put the dispatcher on a root object of the loading scene marked to survive scene loads
// (next to RConfig), so that it and its settings stay for the whole launch. Every creation takes
// over Instance. IsAdsRunning is static and keeps its value across scene loads.
//
// Everything here runs on the main thread.
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"
#include "game/ads/AdContinuation.h"
#include "game/ads/AdNetwork.h"

class AdsManager : public eng::Component {
public:
    // The continuation of a rewarded request: the reward. Built from a component and one of its
    // methods: `AdsManager::RewardAfter_Method(this, &UIManager::AfterRewardAd)`.
    struct RewardAfter_Method : AdContinuation {
        using AdContinuation::AdContinuation;
    };
    // The continuation of an interstitial request: `AdsManager::InterAfter_Method(this, &UIManager::AfterRetry)`.
    struct InterAfter_Method : AdContinuation {
        using AdContinuation::AdContinuation;
    };

    // The ad settings the remote configuration publishes (RConfig's fields of the same names).
    struct AdSettings {
        bool AdStatus = false;
        std::string AppOpen_by;
        std::string Banner_by;
        std::string InterAd_by;
        std::string RewardAd_by;
        bool TestMode = false;
    };

    static inline eng::Ref<AdsManager> Instance;
    // Public for the adapters, which read it (and AppLovin rewrites it); not settable from content.
    std::string AppOpen_Provider;
    // A full-screen ad request is in progress: from StopSound to the next StartSound.
    static inline bool IsAdsRunning = false;

    // Once per launch, as soon as the remote values have been published: takes the settings and
    // starts the three networks (AdMob, Unity, AppLovin, in that order, whatever AdStatus says).
    // Each network starts once per app run; a later call takes the settings again and starts none.
    void SetInfos(const AdSettings& rC);
    // The same with the values RConfig.rC has published (callable by name).
    void SetInfos();

    void ShowBannerAd();
    void ShowInterAd(InterAfter_Method NextCall);
    void ShowRewardAd(RewardAfter_Method CallFrom);

    void DecideBanner_Ad(const std::string& providerType);
    void DecideInter_Ad(const std::string& providerType);
    void DecideRV_Ad(const std::string& providerType);

    // Closing steps, called by the adapters (and by the dispatcher itself).
    void AfterInterAd();
    void AfterRV();
    void StartSound();

    // The fallback every adapter applies to its stored list when its network cannot serve a
    // request: the next network key gets the request with the rest of the list; any other first
    // entry, or none, ends the request with the kind's closing step (nothing for a banner,
    // AfterInterAd, StartSound). Unlike the dispatch, an unknown key ends the chain and no count is
    // logged.
    static void ShowNextProvider(AdKind kind, const std::string& providers);

    // The adapter registry (see above). `adapter` must implement AdNetwork; `providerKey` must be
    // one of the three network keys.
    static void SetNetwork(const std::string& providerKey, eng::Component* adapter);
    static AdNetwork* Network(const std::string& providerKey);

    // Read-only views for the adapters, tools and tests.
    bool adStatus() const { return AdStatus; }
    const std::string& bannerProvider() const { return Banner_Provider; }
    const std::string& interProvider() const { return InterAd_Provider; }
    const std::string& rewardProvider() const { return RewardAd_Provider; }
    bool testMode() const { return TestMode; }

    void awake() override;

    static void reflect(eng::TypeBuilder<AdsManager>& t);

private:
    void StopSound();
    void Decide(AdKind kind, const std::string& providers);
    // Hands the request to the adapter of `key`; an absent adapter is reported and the request
    // passes on along `rest`.
    static void Hand(AdKind kind, const std::string& key, const std::string& rest);
    static void Close(AdKind kind);
    bool Offline();

    bool AdStatus = false;
    std::string Banner_Provider;
    std::string InterAd_Provider;
    std::string RewardAd_Provider;
    bool TestMode = false;
    RewardAfter_Method m_methodToCall;
    InterAfter_Method _methodToCall;
};
