/*
 * Serves the game's ad requests from the AdMob library. Start-up loads an interstitial, a rewarded
 * and an app-open ad ahead of need; a request for one of the first two shows the kept ad, or
 * starts a new load and passes the request to the next provider. Library results come back through
 * relay_, which awake must create before anything else here runs. For each full-screen kind one
 * pointer keeps the loaded ad and another the ad on screen; a close counts only if it comes from
 * the latter, and normally leads to the next load.
 */
#include "game/ads/AdmobManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ads/AdText.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ProviderList.h"

namespace {
// How long InitBanner waits before calling ShowBnr, whether or not the banner has loaded by then.
constexpr float kShowBannerDelay = 2.0f;

// Destroys and forgets a kept ad before a new load, except the one on screen: that one is only
// forgotten, so that its close still comes and still ends its request.
template <class Ad>
void forget(std::shared_ptr<Ad>& kept, const std::shared_ptr<Ad>& onScreen) {
    // With nothing on screen, onScreen is null and a kept ad is destroyed. If both point to the
    // same ad, only the kept pointer is dropped, and the on-screen pointer still holds the ad.
    if (kept && kept != onScreen) kept->Destroy();
    kept.reset();
}

// Gives an empty text when there is no AdsManager, which compares unequal to the AdMob key, so no
// app-open ad is shown then.
std::string providerOfAppOpen() {
    AdsManager* ads = AdsManager::Instance.get();
    return ads ? ads->AppOpen_Provider : std::string();
}
}  // namespace

void AdmobManager::reflect(eng::TypeBuilder<AdmobManager>& t) {
    // The network's ad objects are code-only values and are not registered.
    t.staticField("Instance", &AdmobManager::Instance)
        .field("IsTestMode", &AdmobManager::IsTestMode)
        .staticField("OnBannerAdsLoaded", &AdmobManager::OnBannerAdsLoaded)
        .privateField("AdProvider", &AdmobManager::AdProvider)
        .privateField("CanGiveRV", &AdmobManager::CanGiveRV)
        .privateField("isLoading_Appopen", &AdmobManager::isLoading_Appopen)
        .method("InitializeAdMobAds", &AdmobManager::InitializeAdMobAds)
        .method("InitBanner", &AdmobManager::InitBanner)
        .method("ShowInterstitial", &AdmobManager::ShowInterstitial)
        .method("ShowRewardedInterstitialAd", &AdmobManager::ShowRewardedInterstitialAd)
        .method("ShowAppOpenAd", &AdmobManager::ShowAppOpenAd)
        .method("ShowBnr", &AdmobManager::ShowBnr)
        .method("HideBnr", &AdmobManager::HideBnr)
        .method("InitInter", &AdmobManager::InitInter)
        .method("InitRVInter", &AdmobManager::InitRVInter);
}

// The relay is created first because the load and start-up methods use it without checking that it
// exists.
void AdmobManager::awake() {
    Instance = this;
    relay_.emplace(this);
    AdsManager::SetNetwork(ProviderList::AdMob, this);
    ids_ = AdNetworkIds::ForAdapter(*this).AdMob;
}

// Looks the service up on each call and keeps no pointer to it. Null is an expected answer: loads
// then return without doing anything, and InitBanner moves on to the next provider.
admob::MobileAds* AdmobManager::Library() {
    admob::MobileAds* lib = world().service<admob::MobileAds>();
    if (!lib) missing_.error("AdMob: no network library; AdMob requests pass to the next provider");
    return lib;
}

// ---------------------------------------------------------------- start-up

void AdmobManager::InitializeAdMobAds() {
    if (started_) return;   // once per app run
    // Set before the library look-up, so a call that finds no library also counts as the one
    // start-up.
    started_ = true;
    admob::MobileAds* lib = Library();
    if (!lib) return;
    lib->Initialize(relay_->To<admob::InitializationStatus>(
        [](AdmobManager& m, const admob::InitializationStatus&) { m.OnInitialized(); }));
}

void AdmobManager::OnInitialized() {
    if (initialized_) return;   // the completion comes once; a second one would double every handler
    initialized_ = true;
    admob::MobileAds* lib = Library();
    if (!lib) return;
    // Subscribed only after initialization has completed, so app state changes before that show no
    // ad.
    lib->AppStateEventNotifier().AppStateChanged.Subscribe(
        relay_->To<admob::AppState>([](AdmobManager& m, admob::AppState s) { m.OnAppStateChanged(s); }));
    RequestInterstitial();
    InitRVInter();
    // True marks the start-up load, whose ad is shown as soon as it arrives if AdMob is the
    // app-open provider. Banners are not loaded here; they wait for InitBanner.
    LoadAppOpenAd(true);
}

// ---------------------------------------------------------------- banner

void AdmobManager::InitBanner(const std::string& provider) {
    eng::Log::warning("Admob BANNER ASKING");
    // Stored before the library check, because the fallback call just below passes AdProvider on.
    AdProvider = provider;
    if (!Library()) {
        ShowNextProvider_BNRAd();
        return;
    }
    RequestBanner(Units().banner);
    // ShowBnr is named by text here, so the compiler does not notice if the name stops matching.
    invoke("ShowBnr", kShowBannerDelay);
}

void AdmobManager::RequestBanner(const std::string& bnrId) {
    admob::MobileAds* lib = Library();
    if (!lib) return;
    // At most one banner view is kept: the old one is destroyed before its replacement is created.
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    const admob::AdSize size = lib->GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(admob::AdSize::FullWidth);
    bannerView = lib->CreateBannerView(bnrId, size, admob::AdPosition::Bottom);
    if (!bannerView) return;
    // The handlers are stored inside the banner view itself. A shared pointer captured there would
    // make the view own itself and never be freed, so they hold a weak one.
    std::weak_ptr<admob::BannerView> banner = bannerView;
    bannerView->OnBannerAdLoaded.Subscribe(relay_->To<>([banner](AdmobManager& m) {
        // Relayed events can arrive after the view was replaced, and then they are ignored. The
        // null test matters: with no view now and the old one freed, both sides of the comparison
        // would be null and so equal.
        if (m.bannerView && m.bannerView == banner.lock()) m.OnBannerAdLoaded();
    }));
    bannerView->OnBannerAdLoadFailed.Subscribe(relay_->To<admob::AdError>([banner](AdmobManager& m, const admob::AdError& e) {
        if (m.bannerView && m.bannerView == banner.lock()) m.OnBannerAdLoadFailed(e);
    }));
    // Called after both subscriptions, so that neither result can come before its handler is in
    // place.
    bannerView->LoadAd(admob::AdRequest::Plain());
}

void AdmobManager::OnBannerAdLoaded() {
    eng::Log::info("Banner view loaded an ad with response : " + (bannerView ? bannerView->GetResponseInfo() : std::string()));
}

void AdmobManager::OnBannerAdLoadFailed(const admob::AdError& error) {
    eng::Log::warning("Banner view failed to load an ad with error : " + error.ToString());
    // Despite its name, this flag is set by a failed load, not a successful one. The first failure
    // passes the banner request on; while the flag stays set, later failures are only logged.
    if (OnBannerAdsLoaded) return;
    OnBannerAdsLoaded = true;
    ShowNextProvider_BNRAd();
}

void AdmobManager::ShowBnr() {
    // The delayed call can find no view, for instance when CreateBannerView returned null.
    if (bannerView) bannerView->Show();
}

void AdmobManager::HideBnr() {
    if (bannerView) bannerView->Hide();
}

// ---------------------------------------------------------------- interstitial

void AdmobManager::InitInter() { RequestInterstitial(); }

// Drops the kept ad and starts loading another; the result arrives later in OnInterstitialLoaded.
// Until then `interstitial` is null, so a show request in between goes to the next provider.
void AdmobManager::RequestInterstitial() {
    admob::MobileAds* lib = Library();
    if (!lib) return;
    forget(interstitial, interOnScreen_);
    eng::Log::info("Loading the interstitial ad.");
    lib->LoadInterstitialAd(Units().interstitial, admob::AdRequest::WithKeyword(kInterstitialKeyword),
                            relay_->To<std::shared_ptr<admob::InterstitialAd>, std::optional<admob::AdError>>(
                                [](AdmobManager& m, const std::shared_ptr<admob::InterstitialAd>& ad,
                                   const std::optional<admob::AdError>& error) { m.OnInterstitialLoaded(ad, error); }));
}

void AdmobManager::OnInterstitialLoaded(const std::shared_ptr<admob::InterstitialAd>& ad,
                                        const std::optional<admob::AdError>& error) {
    // A failed load is not retried here. The next ShowInterstitial finds no kept ad and starts a
    // new load itself.
    if (error || !ad) {
        eng::Log::warning("interstitial ad failed to load an ad with error : " +
                          (error ? error->ToString() : std::string("no ad")));
        return;
    }
    // Without this return, a second report of the kept ad would make forget() destroy it, and the
    // line after would store the destroyed ad again.
    if (ad == interstitial || ad == interOnScreen_) return;   // the same load reported twice
    eng::Log::info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
    // Two loads can be under way (a request, then a close); the newest ad is kept, the other freed.
    forget(interstitial, interOnScreen_);
    interstitial = ad;
}

void AdmobManager::ShowInterstitial(const std::string& provider) {
    AdProvider = provider;
    if (interstitial && interstitial->CanShowAd()) {
        eng::Log::info("Showing interstitial ad.");
        // Set before Show, so the ad is already known as the one on screen when its events are
        // handled. `interstitial` still points to it too, which is the case forget() treats apart.
        interOnScreen_ = interstitial;
        interstitial->Show();
        RegisterEventHandlers(interstitial);
        return;
    }
    // Two separate steps: the load is for a later request, while the present one goes to the next
    // provider at once.
    RequestInterstitial();
    ShowNextProvider_InterAd();
}

void AdmobManager::RegisterEventHandlers(const std::shared_ptr<admob::InterstitialAd>& ad) {
    // Weak for the same reason as in RequestBanner: the ad owns these handlers. If it has been
    // freed by the time an event runs, lock() gives null and OnInterstitialClosed ignores it.
    std::weak_ptr<admob::InterstitialAd> weak = ad;
    ad->OnAdPaid.Subscribe(relay_->To<admob::AdValue>([](AdmobManager&, const admob::AdValue& v) {
        eng::Log::info("Interstitial ad paid " + std::to_string(v.Value) + " " + v.CurrencyCode + ".");
    }));
    ad->OnAdImpressionRecorded.Subscribe(
        relay_->To<>([](AdmobManager&) { eng::Log::info("Interstitial ad recorded an impression."); }));
    ad->OnAdClicked.Subscribe(relay_->To<>([](AdmobManager&) { eng::Log::info("Interstitial ad was clicked."); }));
    ad->OnAdFullScreenContentOpened.Subscribe(
        relay_->To<>([](AdmobManager&) { eng::Log::info("Interstitial ad full screen content opened."); }));
    // Closing and failing to open share one ending; a null failure means the ad was shown and
    // closed. The error pointer passed in the other case is valid only during that call.
    ad->OnAdFullScreenContentClosed.Subscribe(
        relay_->To<>([weak](AdmobManager& m) { m.OnInterstitialClosed(weak.lock(), nullptr); }));
    ad->OnAdFullScreenContentFailed.Subscribe(relay_->To<admob::AdError>(
        [weak](AdmobManager& m, const admob::AdError& e) { m.OnInterstitialClosed(weak.lock(), &e); }));
}

// A close or a failure to open ends the request once: only for the ad on screen, and only the first.
void AdmobManager::OnInterstitialClosed(const std::shared_ptr<admob::InterstitialAd>& ad, const admob::AdError* failure) {
    if (!ad || ad != interOnScreen_) return;
    // Cleared before AfterInterAd, so a second close event ends nothing, and before the reload, so
    // forget() no longer spares the ad just shown: if still kept, it is destroyed there.
    interOnScreen_.reset();
    AdsManager* ads = AdsManager::Instance.get();
    if (failure) {
        eng::Log::warning("Interstitial ad failed to open full screen content with error : " + failure->ToString());
        // The game continues after a failed showing just as after a close; only the log line
        // differs.
        if (ads) ads->AfterInterAd();
    } else {
        if (ads) ads->AfterInterAd();
        eng::Log::info("Interstitial ad full screen content closed.");
    }
    RequestInterstitial();
}

// ---------------------------------------------------------------- rewarded interstitial

void AdmobManager::InitRVInter() {
    admob::MobileAds* lib = Library();
    if (!lib) return;
    // Follows the interstitial's pattern: an unshown ad is destroyed, while one on screen is only
    // let go and can still report its close and its reward.
    forget(rewardedInterstitialAd, rewardedOnScreen_);
    eng::Log::info("Loading the rewarded interstitial ad.");
    lib->LoadRewardedInterstitialAd(
        Units().rewarded, admob::AdRequest::Plain(),
        relay_->To<std::shared_ptr<admob::RewardedInterstitialAd>, std::optional<admob::AdError>>(
            [](AdmobManager& m, const std::shared_ptr<admob::RewardedInterstitialAd>& ad,
               const std::optional<admob::AdError>& error) { m.OnRewardedLoaded(ad, error); }));
}

void AdmobManager::OnRewardedLoaded(const std::shared_ptr<admob::RewardedInterstitialAd>& ad,
                                    const std::optional<admob::AdError>& error) {
    if (error || !ad) {
        eng::Log::warning("rewarded interstitial ad failed to load an ad with error : " +
                          (error ? error->ToString() : std::string("no ad")));
        return;
    }
    // Also keeps the handlers below from being subscribed twice to the ad that is kept or on
    // screen.
    if (ad == rewardedInterstitialAd || ad == rewardedOnScreen_) return;   // the same load reported twice
    eng::Log::info("Rewarded interstitial ad loaded with response : " + ad->GetResponseInfo());
    forget(rewardedInterstitialAd, rewardedOnScreen_);
    rewardedInterstitialAd = ad;
    // Subscribed when the ad loads, so its close and failure handlers are in place before any
    // Show.
    RegisterEventHandlers(ad);
}

void AdmobManager::ShowRewardedInterstitialAd(const std::string& provider) {
    AdProvider = provider;
    if (rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd()) {
        // Has to be set before Show, because the reward handler below accepts a reward only from
        // the ad held here.
        rewardedOnScreen_ = rewardedInterstitialAd;
        CanGiveRV = false;   // what an earlier ad earned is never this one's reward
        std::weak_ptr<admob::RewardedInterstitialAd> weak = rewardedInterstitialAd;
        rewardedInterstitialAd->Show(relay_->To<admob::Reward>([weak](AdmobManager& m, const admob::Reward& r) {
            // A reward counts only while its ad is on screen: one reported after the close
            // would otherwise be paid out by the next ad's close.
            if (!m.rewardedOnScreen_ || m.rewardedOnScreen_ != weak.lock()) return;
            eng::Log::info("Rewarded interstitial ad rewarded the user. Type: " + r.Type +
                           ", amount: " + AdNumberText(r.Amount) + ".");
            // Only notes that the reward was earned; OnRewardedClosed pays it out. An ad closed
            // early leaves this false, and its close then only restarts the sound and loads the
            // next ad.
            m.CanGiveRV = true;
        }));
        return;
    }
    InitRVInter();
    ShowNextProvider_RVAd();
}

void AdmobManager::RegisterEventHandlers(const std::shared_ptr<admob::RewardedInterstitialAd>& ad) {
    std::weak_ptr<admob::RewardedInterstitialAd> weak = ad;
    ad->OnAdPaid.Subscribe(relay_->To<admob::AdValue>([](AdmobManager&, const admob::AdValue& v) {
        eng::Log::info("Rewarded interstitial ad paid " + std::to_string(v.Value) + " " + v.CurrencyCode + ".");
    }));
    ad->OnAdImpressionRecorded.Subscribe(
        relay_->To<>([](AdmobManager&) { eng::Log::info("Rewarded interstitial ad recorded an impression."); }));
    ad->OnAdClicked.Subscribe(relay_->To<>([](AdmobManager&) { eng::Log::info("Rewarded interstitial ad was clicked."); }));
    ad->OnAdFullScreenContentOpened.Subscribe(
        relay_->To<>([](AdmobManager&) { eng::Log::info("Rewarded interstitial ad full screen content opened."); }));
    ad->OnAdFullScreenContentClosed.Subscribe(
        relay_->To<>([weak](AdmobManager& m) { m.OnRewardedClosed(weak.lock(), nullptr); }));
    ad->OnAdFullScreenContentFailed.Subscribe(relay_->To<admob::AdError>(
        [weak](AdmobManager& m, const admob::AdError& e) { m.OnRewardedClosed(weak.lock(), &e); }));
}

void AdmobManager::OnRewardedClosed(const std::shared_ptr<admob::RewardedInterstitialAd>& ad,
                                    const admob::AdError* failure) {
    // The null test comes first because a freed ad and an empty screen would otherwise compare as
    // equal.
    if (!ad || ad != rewardedOnScreen_) return;
    rewardedOnScreen_.reset();
    AdsManager* ads = AdsManager::Instance.get();
    if (failure) {
        // An ad that failed to open pays nothing, so AfterRV is not called and only the sound is
        // started again.
        CanGiveRV = false;
        if (ads) ads->StartSound();
        eng::Log::warning("Rewarded interstitial ad failed to open full screen content with error : " +
                          failure->ToString());
        return;
    }
    // Paid at most once for each showing: the flag is cleared here after the payout and again
    // before the next Show.
    if (CanGiveRV) {
        if (ads) ads->AfterRV();
        CanGiveRV = false;
    }
    if (ads) ads->StartSound();
    // rewardedOnScreen_ is already empty here, so forget() inside this call destroys the finished
    // ad if it is still the kept one.
    InitRVInter();
    eng::Log::info("Rewarded interstitial ad full screen content closed.");
}

// ---------------------------------------------------------------- app-open ads

void AdmobManager::LoadAppOpenAd(bool isFirst) {
    // One app-open load at a time: the flag is raised below and lowered when an ad arrives or the
    // one on screen closes.
    if (isLoading_Appopen) return;
    admob::MobileAds* lib = Library();
    if (!lib) return;
    forget(appOpenAd, appOpenOnScreen_);
    isLoading_Appopen = true;
    // isFirst travels inside the handler, so the result still knows which call started its load.
    lib->LoadAppOpenAd(Units().appopen, admob::AdRequest::Plain(),
                       relay_->To<std::shared_ptr<admob::AppOpenAd>, std::optional<admob::AdError>>(
                           [isFirst](AdmobManager& m, const std::shared_ptr<admob::AppOpenAd>& ad,
                                     const std::optional<admob::AdError>& error) { m.OnAppOpenLoaded(ad, error, isFirst); }));
}

void AdmobManager::OnAppOpenLoaded(const std::shared_ptr<admob::AppOpenAd>& ad, const std::optional<admob::AdError>& error,
                                   bool isFirst) {
    if (error || !ad) {
        // The adapter stays "loading": this network loads and shows no more app-open ads this run.
        eng::Log::warning("app open ad failed to load\n" + (error ? error->ToString() : std::string("no ad")));
        return;
    }
    // The last test drops a result that no load is waiting for, so it cannot replace the kept ad.
    if (ad == appOpenAd || ad == appOpenOnScreen_ || !isLoading_Appopen) return;   // reported twice
    eng::Log::info("App open ad loaded");
    appOpenAd = ad;
    // Lowered before ShowAppOpenAd, which would otherwise take a load to be under way and start
    // none if this ad cannot be shown.
    isLoading_Appopen = false;
    Callbacks_Appopen(ad);
    // Only the start-up load shows its ad by itself. Later ones are kept until ShowAppOpenAd is
    // called again, for example when the app returns to the foreground.
    if (isFirst) ShowAppOpenAd();
}

void AdmobManager::Callbacks_Appopen(const std::shared_ptr<admob::AppOpenAd>& ad) {
    std::weak_ptr<admob::AppOpenAd> weak = ad;
    ad->OnAdFullScreenContentClosed.Subscribe(relay_->To<>([weak](AdmobManager& m) {
        std::shared_ptr<admob::AppOpenAd> closed = weak.lock();
        // Only the close of the ad on screen counts; a repeated close finds appOpenOnScreen_ empty
        // and stops here.
        if (!closed || closed != m.appOpenOnScreen_) return;
        m.appOpenOnScreen_.reset();
        // Has to be false before the next line, because LoadAppOpenAd returns at once while it is
        // set.
        m.isLoading_Appopen = false;
        m.LoadAppOpenAd(false);
    }));
}

void AdmobManager::ShowAppOpenAd() {
    // Checked here as well as in OnAppStateChanged, since the start-up load and outside callers
    // come here directly.
    if (providerOfAppOpen() != ProviderList::AdMob) return;
    if (appOpenAd && appOpenAd->CanShowAd()) {
        appOpenOnScreen_ = appOpenAd;
        appOpenAd->Show();
    } else if (!isLoading_Appopen) {
        // The ad loaded here is not shown on arrival, so this call shows nothing and a later one
        // can.
        LoadAppOpenAd(false);
    }
}

void AdmobManager::OnAppStateChanged(admob::AppState state) {
    // Only a return to the foreground shows an ad; a move to the background is ignored.
    if (state == admob::AppState::Foreground && providerOfAppOpen() == ProviderList::AdMob) ShowAppOpenAd();
}

// ---------------------------------------------------------------- fallbacks

void AdmobManager::ShowNextProvider_BNRAd() { AdsManager::ShowNextProvider(AdKind::Banner, AdProvider); }
// AdProvider holds what follows AdMob in the provider list, so passing it on continues with the
// network after this one and does not start the list again.
void AdmobManager::ShowNextProvider_InterAd() { AdsManager::ShowNextProvider(AdKind::Interstitial, AdProvider); }
void AdmobManager::ShowNextProvider_RVAd() { AdsManager::ShowNextProvider(AdKind::Rewarded, AdProvider); }
