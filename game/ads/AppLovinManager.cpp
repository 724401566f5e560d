/*
 * Serves banner, interstitial, rewarded and app-open ads through the AppLovin MAX library.
 * Start-up subscribes to the library's events through relay_ and begins the first interstitial and
 * rewarded loads; a show request uses a ready ad, or else starts a load and passes the remaining
 * providers on. Load counters and on-screen flags decide which reports count: a load result needs
 * an outstanding load, and an end needs a show. Each accepted end moves the request on or closes
 * it, then loads the next ad. awake has to run first, because it creates relay_ and fills ids_.
 */
#include "game/ads/AppLovinManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ProviderList.h"
#include "game/ads/admob/MobileAds.h"

namespace {
constexpr int kMaxRetryExponent = 6;

// Doubles the wait with each failure in a row up to a ceiling: attempt 1 gives 2, attempt 3 gives
// 8, attempt 6 and later give 64.
float retryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, attempt))); }

// May be null, so callers test the result before using it.
AdsManager* dispatcher() { return AdsManager::Instance.get(); }
}  // namespace

// LoadInterstitial and LoadRewardedAd are also named as strings in the retry calls to invoke, so
// renaming either means changing both places.
void AppLovinManager::reflect(eng::TypeBuilder<AppLovinManager>& t) {
    t.staticField("Instance", &AppLovinManager::Instance)
        .privateField("bannerAdUnitId", &AppLovinManager::bannerAdUnitId)
        .staticField("OnBannerAdsLoaded", &AppLovinManager::OnBannerAdsLoaded)
        .privateField("adInterUnitId", &AppLovinManager::adInterUnitId)
        .privateField("retryAttempt", &AppLovinManager::retryAttempt)
        .privateField("AdProvider", &AppLovinManager::AdProvider)
        .privateField("RewardAdUnitId", &AppLovinManager::RewardAdUnitId)
        .privateField("RewardRetryAttempt", &AppLovinManager::RewardRetryAttempt)
        .privateField("AppOpenAdUnitId", &AppLovinManager::AppOpenAdUnitId)
        .method("InitializeAppLovinAds", &AppLovinManager::InitializeAppLovinAds)
        .method("InitBanner", &AppLovinManager::InitBanner)
        .method("ShowInter", &AppLovinManager::ShowInter)
        .method("ShowRewardedAd", &AppLovinManager::ShowRewardedAd)
        .method("InitializeInterstitialAds", &AppLovinManager::InitializeInterstitialAds)
        .method("InitializeRewardedAds", &AppLovinManager::InitializeRewardedAds)
        .method("initAppOpen", &AppLovinManager::initAppOpen)
        .method("ShowAdIfReady", &AppLovinManager::ShowAdIfReady)
        .method("LoadInterstitial", &AppLovinManager::LoadInterstitial)
        .method("LoadRewardedAd", &AppLovinManager::LoadRewardedAd);
}

void AppLovinManager::awake() {
    Instance = this;
    // Created before the adapter registers itself, since the dispatcher can start it from then on
    // and the subscriptions dereference relay_ without a check.
    relay_.emplace(this);
    AdsManager::SetNetwork(ProviderList::AppLovin, this);
    ids_ = AdNetworkIds::ForAdapter(*this).AppLovin;
}

applovin::MaxSdk* AppLovinManager::Library() {
    // Looked up on each call instead of being kept, and null is an ordinary result that each
    // caller handles.
    applovin::MaxSdk* lib = world().service<applovin::MaxSdk>();
    if (!lib) missing_.error("AppLovin: no network library; AppLovin requests pass to the next provider");
    return lib;
}

// ---------------------------------------------------------------- start-up

void AppLovinManager::InitializeAppLovinAds() {
    if (started_) return;   // once per app run: each event below keeps exactly one handler
    // Set before the library is looked up, so a start that finds no library also counts as the one
    // start.
    started_ = true;
    applovin::MaxSdk* lib = Library();
    if (!lib) return;
    // Nothing happens in this handler; the work done at initialisation sits in the one initAppOpen
    // adds.
    lib->OnSdkInitializedEvent.Subscribe(relay_->To<applovin::SdkConfiguration>(
        [](AppLovinManager&, const applovin::SdkConfiguration&) {}));
    // The key has to be in place before InitializeSdk, which uses it.
    lib->SetSdkKey(ids_.sdkKey);
    lib->InitializeSdk();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    initAppOpen();
}

// ---------------------------------------------------------------- interstitial

void AppLovinManager::InitializeInterstitialAds() {
    applovin::MaxSdk* lib = Library();
    if (!lib) return;
    // Set before subscribing and loading, because the handlers drop reports whose unit differs
    // from this id.
    adInterUnitId = ids_.interstitial;
    // This method can be called again by name; it then only loads. A second set of handlers would
    // count each load result twice and take interLoads_ down by two for one load.
    if (!interSubscribed_) {
        interSubscribed_ = true;
        using Info = applovin::AdInfo;
        using Error = applovin::ErrorInfo;
        lib->OnInterstitialLoadedEvent.Subscribe(relay_->To<std::string, Info>(
            [](AppLovinManager& m, const std::string& unit, const Info&) { m.OnInterstitialLoaded(unit); }));
        lib->OnInterstitialLoadFailedEvent.Subscribe(relay_->To<std::string, Error>(
            [](AppLovinManager& m, const std::string& unit, const Error&) { m.OnInterstitialLoadFailed(unit); }));
        // Display and click need no action: the request ends when the ad is hidden or fails to
        // display.
        lib->OnInterstitialDisplayedEvent.Subscribe(relay_->To<std::string, Info>([](AppLovinManager&, const std::string&, const Info&) {}));
        lib->OnInterstitialClickedEvent.Subscribe(relay_->To<std::string, Info>([](AppLovinManager&, const std::string&, const Info&) {}));
        lib->OnInterstitialHiddenEvent.Subscribe(relay_->To<std::string, Info>(
            [](AppLovinManager& m, const std::string& unit, const Info&) { m.OnInterstitialEnded(unit, false); }));
        lib->OnInterstitialAdFailedToDisplayEvent.Subscribe(relay_->To<std::string, Error, Info>(
            [](AppLovinManager& m, const std::string& unit, const Error&, const Info&) { m.OnInterstitialEnded(unit, true); }));
    }
    LoadInterstitial();
}

void AppLovinManager::LoadInterstitial() {
    applovin::MaxSdk* lib = Library();
    if (!lib) return;
    // A counter and not a flag, because ShowInter can start a load while an earlier one is
    // outstanding, and each of the two results must then be accepted.
    ++interLoads_;
    lib->LoadInterstitial(adInterUnitId);
}

void AppLovinManager::OnInterstitialLoaded(const std::string& unit) {
    // The zero test also keeps the counter from dropping below zero when a result comes that no
    // load here accounts for.
    if (unit != adInterUnitId || interLoads_ == 0) return;
    --interLoads_;
    // A success ends the run of failures, so the next failure waits 2 again.
    retryAttempt = 0;
}

void AppLovinManager::OnInterstitialLoadFailed(const std::string& unit) {
    if (unit != adInterUnitId || interLoads_ == 0) return;
    --interLoads_;
    // Raised before the delay is worked out, so the first failure waits 2 and the second 4. The
    // count itself keeps growing; only the exponent is capped.
    retryAttempt += 1;
    invoke("LoadInterstitial", retryDelay(retryAttempt));
}

void AppLovinManager::OnInterstitialEnded(const std::string& unit, bool failedToDisplay) {
    if (unit != adInterUnitId || !interOnScreen_) return;
    // Cleared before the dispatcher is called: the continuation may ask for another interstitial
    // at once and set the flag through ShowInter, and clearing it later would lose that show's
    // end.
    interOnScreen_ = false;
    if (failedToDisplay) {
        // The continuation is not run here; the request stays open, and the game silenced, until a
        // later provider or the end of the list closes it.
        ShowNextProvider_InterAd();
    } else if (AdsManager* ads = dispatcher()) {
        ads->AfterInterAd();
    }
    // The shown ad is used up, so the next one is loaded whichever way this one ended.
    LoadInterstitial();
}

void AppLovinManager::ShowInter(const std::string& Provider) {
    AdProvider = Provider;
    applovin::MaxSdk* lib = Library();
    if (lib && lib->IsInterstitialReady(adInterUnitId)) {
        // Set before the library is asked, so the report that ends this show is accepted.
        interOnScreen_ = true;
        lib->ShowInterstitial(adInterUnitId);
        return;
    }
    // The load is for a later request; the present one does not wait for it and goes to the next
    // provider.
    LoadInterstitial();
    ShowNextProvider_InterAd();
}

// ---------------------------------------------------------------- rewarded ad

void AppLovinManager::InitializeRewardedAds() {
    applovin::MaxSdk* lib = Library();
    if (!lib) return;
    RewardAdUnitId = ids_.rewarded;
    // As with interstitials, a repeated call sets the id and loads again but adds no handlers.
    if (!rewardedSubscribed_) {
        rewardedSubscribed_ = true;
        using Info = applovin::AdInfo;
        using Error = applovin::ErrorInfo;
        lib->OnRewardedAdLoadedEvent.Subscribe(relay_->To<std::string, Info>(
            [](AppLovinManager& m, const std::string& unit, const Info&) { m.OnRewardedLoaded(unit); }));
        lib->OnRewardedAdLoadFailedEvent.Subscribe(relay_->To<std::string, Error>(
            [](AppLovinManager& m, const std::string& unit, const Error&) { m.OnRewardedLoadFailed(unit); }));
        lib->OnRewardedAdDisplayedEvent.Subscribe(relay_->To<std::string, Info>([](AppLovinManager&, const std::string&, const Info&) {}));
        lib->OnRewardedAdClickedEvent.Subscribe(relay_->To<std::string, Info>([](AppLovinManager&, const std::string&, const Info&) {}));
        lib->OnRewardedAdRevenuePaidEvent.Subscribe(relay_->To<std::string, Info>([](AppLovinManager&, const std::string&, const Info&) {}));
        // Reward and close are separate reports that may come in either order, so rewardDue_ and
        // rewardedOnScreen_ follow them independently.
        lib->OnRewardedAdReceivedRewardEvent.Subscribe(relay_->To<std::string, applovin::Reward, Info>(
            [](AppLovinManager& m, const std::string& unit, const applovin::Reward& r, const Info&) { m.OnRewardReceived(unit, r); }));
        lib->OnRewardedAdHiddenEvent.Subscribe(relay_->To<std::string, Info>(
            [](AppLovinManager& m, const std::string& unit, const Info&) { m.OnRewardedEnded(unit, false); }));
        lib->OnRewardedAdFailedToDisplayEvent.Subscribe(relay_->To<std::string, Error, Info>(
            [](AppLovinManager& m, const std::string& unit, const Error&, const Info&) { m.OnRewardedEnded(unit, true); }));
    }
    LoadRewardedAd();
}

void AppLovinManager::LoadRewardedAd() {
    applovin::MaxSdk* lib = Library();
    if (!lib) return;
    ++rewardedLoads_;
    lib->LoadRewardedAd(RewardAdUnitId);
}

void AppLovinManager::OnRewardedLoaded(const std::string& unit) {
    if (unit != RewardAdUnitId || rewardedLoads_ == 0) return;
    // Rewarded loads have their own counter and attempt count, so interstitial failures do not
    // lengthen the waits here.
    --rewardedLoads_;
    RewardRetryAttempt = 0;
}

void AppLovinManager::OnRewardedLoadFailed(const std::string& unit) {
    if (unit != RewardAdUnitId || rewardedLoads_ == 0) return;
    --rewardedLoads_;
    RewardRetryAttempt += 1;
    invoke("LoadRewardedAd", retryDelay(RewardRetryAttempt));
}

void AppLovinManager::OnRewardReceived(const std::string& unit, const applovin::Reward& reward) {
    // One reward for each show. One that comes after the close is still the player's, unless the
    // game has started another ad request since.
    if (unit != RewardAdUnitId || !rewardDue_) return;
    // With the ad closed and IsAdsRunning set, another request is in progress. AfterRV would then
    // lift that request's silence and could run its continuation.
    if (!rewardedOnScreen_ && AdsManager::IsAdsRunning) return;
    // Cleared before AfterRV, because the continuation may start another rewarded show that sets
    // it again.
    rewardDue_ = false;
    if (AdsManager* ads = dispatcher()) ads->AfterRV();
    // Amount and label go only to the log; what the player gets is decided by the continuation.
    eng::Log::info("Rewarded user: " + std::to_string(reward.Amount) + " " + reward.Label);
}

// Hidden, or failed to display: the request ends (without reward unless one came) and a new ad loads.
void AppLovinManager::OnRewardedEnded(const std::string& unit, bool failedToDisplay) {
    if (unit != RewardAdUnitId || !rewardedOnScreen_) return;
    rewardedOnScreen_ = false;
    // After an ordinary close the flag stays up so that a late reward still counts; an ad that
    // failed to display can earn none.
    if (failedToDisplay) rewardDue_ = false;
    // When no reward has come, this is what ends the request: the sound returns and the
    // continuation does not run.
    if (AdsManager* ads = dispatcher()) ads->StartSound();
    LoadRewardedAd();
}

void AppLovinManager::ShowRewardedAd(const std::string& provider) {
    AdProvider = provider;
    applovin::MaxSdk* lib = Library();
    if (lib && lib->IsRewardedAdReady(RewardAdUnitId)) {
        rewardedOnScreen_ = true;
        // Raised anew for each show, which allows it one reward.
        rewardDue_ = true;
        lib->ShowRewardedAd(RewardAdUnitId);
        return;
    }
    // The request may already end inside this call; the load for a later request follows in either
    // case.
    ShowNextProvider_RVAds();
    LoadRewardedAd();
}

// ---------------------------------------------------------------- banner

void AppLovinManager::InitBanner(const std::string& provider) {
    eng::Log::warning("AppLovin BANNER ASKING");
    AdProvider = provider;
    bannerAdUnitId = ids_.banner;
    applovin::MaxSdk* lib = Library();
    // Without a library no load failure would ever be reported, so the request has to be passed on
    // here.
    if (!lib) {
        ShowNextProvider_BNRAd();
        return;
    }
    lib->CreateBanner(bannerAdUnitId, applovin::BannerPosition::BottomCenter);
    // Turns adaptive banners off for this unit.
    lib->SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "false");
    lib->SetBannerBackgroundColor(bannerAdUnitId, applovin::Color{1, 1, 1, 1});
    if (!bannerSubscribed_) {
        // Once: a second banner request must not add a second set of handlers.
        bannerSubscribed_ = true;
        using Info = applovin::AdInfo;
        // One empty handler serves the five events, which carry the same arguments.
        auto nothing = [](AppLovinManager&, const std::string&, const Info&) {};
        lib->OnBannerAdLoadedEvent.Subscribe(relay_->To<std::string, Info>(nothing));
        lib->OnBannerAdClickedEvent.Subscribe(relay_->To<std::string, Info>(nothing));
        lib->OnBannerAdRevenuePaidEvent.Subscribe(relay_->To<std::string, Info>(nothing));
        lib->OnBannerAdExpandedEvent.Subscribe(relay_->To<std::string, Info>(nothing));
        lib->OnBannerAdCollapsedEvent.Subscribe(relay_->To<std::string, Info>(nothing));
        lib->OnBannerAdLoadFailedEvent.Subscribe(relay_->To<std::string, applovin::ErrorInfo>(
            [](AppLovinManager& m, const std::string&, const applovin::ErrorInfo&) {
                // This flag is raised by the first load failure, not by a load. Later failures
                // then stop here, so repeated failures do not ask the next provider again and
                // again. Being static, it outlives the component.
                if (OnBannerAdsLoaded) return;
                OnBannerAdsLoaded = true;
                m.ShowNextProvider_BNRAd();
            }));
    }
    lib->ShowBanner(bannerAdUnitId);
}

// ---------------------------------------------------------------- app-open ads

void AppLovinManager::initAppOpen() {
    applovin::MaxSdk* lib = Library();
    if (!lib) return;
    AppOpenAdUnitId = ids_.appopen;
    if (appOpenSubscribed_) return;
    appOpenSubscribed_ = true;
    // Returns to the foreground are learned from the AdMob library's notifier, even for AppLovin's
    // own ads. Without it the error is logged and the rest of the set-up continues.
    if (admob::MobileAds* admob = world().service<admob::MobileAds>())
        admob->AppStateEventNotifier().AppStateChanged.Subscribe(
            relay_->To<admob::AppState>([](AppLovinManager& m, admob::AppState s) { m.OnAppStateChanged(s); }));
    else
        eng::Log::error("AppLovin: no AdMob library to say when the app comes back; AppLovin shows no app-open ads");
    lib->OnSdkInitializedEvent.Subscribe(relay_->To<applovin::SdkConfiguration>(
        [](AppLovinManager& m, const applovin::SdkConfiguration&) {
            applovin::MaxSdk* sdk = m.Library();
            // Should the initialised event come more than once, the flag keeps a single dismissal
            // handler; two would start two loads for each closed ad.
            if (!sdk || m.dismissSubscribed_) return;
            m.dismissSubscribed_ = true;
            sdk->OnAppOpenHiddenEvent.Subscribe(m.relay_->To<std::string, applovin::AdInfo>(
                [](AppLovinManager& self, const std::string& unit, const applovin::AdInfo& info) {
                    self.OnAppOpenDismissedEvent(unit, info);
                }));
        }));
}

void AppLovinManager::OnAppStateChanged(admob::AppState state) {
    AdsManager* ads = dispatcher();
    // AdMob's adapter can follow the same app state, so the key decides which adapter reacts.
    if (!ads || ads->AppOpen_Provider != ProviderList::AppLovin) return;
    eng::Log::info(std::string("App State is ") + admob::AppStateName(state));
    // Going to the background is logged and nothing more.
    if (state == admob::AppState::Foreground) ShowAdIfReady();
}

void AppLovinManager::ShowAdIfReady() {
    applovin::MaxSdk* lib = Library();
    if (!lib) return;
    if (lib->IsAppOpenAdReady(AppOpenAdUnitId)) {
        // No StopSound and no closing step: app-open ads stay outside the request chain. The next
        // load waits for the dismissal.
        lib->ShowAppOpenAd(AppOpenAdUnitId);
        return;
    }
    AdsManager* ads = dispatcher();
    if (ads && ads->AppOpen_Provider == ProviderList::AppLovin) {
        // Hands the app-open role to AdMob. The key is rewritten before ShowAppOpenAd because
        // AdMob's app-open ads are tied to it, and from then on OnAppStateChanged returns early
        // here until the settings are taken again.
        ads->AppOpen_Provider = ProviderList::AdMob;
        if (AdmobManager* admob = AdmobManager::Instance.get()) admob->ShowAppOpenAd();
    }
    lib->LoadAppOpenAd(AppOpenAdUnitId);
}

void AppLovinManager::OnAppOpenDismissedEvent(const std::string&, const applovin::AdInfo&) {
    // A ready ad is shown without starting a load, so its replacement is requested here once it
    // has closed.
    if (applovin::MaxSdk* lib = Library()) lib->LoadAppOpenAd(AppOpenAdUnitId);
}

// ---------------------------------------------------------------- fallbacks

void AppLovinManager::ShowNextProvider_BNRAd() { AdsManager::ShowNextProvider(AdKind::Banner, AdProvider); }
// AdProvider holds the keys that followed this adapter's own, so passing it on does not bring the
// request straight back here.
void AppLovinManager::ShowNextProvider_InterAd() { AdsManager::ShowNextProvider(AdKind::Interstitial, AdProvider); }
void AppLovinManager::ShowNextProvider_RVAds() { AdsManager::ShowNextProvider(AdKind::Rewarded, AdProvider); }
