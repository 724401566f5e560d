/*
 * Drives the Unity library for the dispatcher: requests come in as calls, and results return
 * through the shared listener or, for banners, through callbacks. A request keeps its provider
 * text in AdProvider, which is read back if the request has to be passed on. showing_ and
 * showingPlacement_ mark the full-screen show that awaits its result, and loads_ counts loads by
 * placement; load and show results that match neither are dropped. awake must run first, since it
 * creates the listener and relay and reads the ids.
 */
#include "game/ads/UnityAds.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ProviderList.h"
#include "game/ads/UnityAdsListenerRelay.h"

namespace {
// May be null, so each use below tests it first.
AdsManager* dispatcher() { return AdsManager::Instance.get(); }
}  // namespace

// The registered names are plain text, so renaming a member in C++ does not change them.
// Bookkeeping such as showing_ and loads_ is not registered.
void UnityAds::reflect(eng::TypeBuilder<UnityAds>& t) {
    t.staticField("Instance", &UnityAds::Instance)
        .privateField("_gameId", &UnityAds::_gameId)
        .field("TestMode", &UnityAds::TestMode)
        .privateField("_BanneradUnitId", &UnityAds::_BanneradUnitId)
        .staticField("OnBannerAdsLoaded", &UnityAds::OnBannerAdsLoaded)
        .privateField("AdProvider", &UnityAds::AdProvider)
        .privateField("_InteradUnitId", &UnityAds::_InteradUnitId)
        .privateField("_RewardadUnitId", &UnityAds::_RewardadUnitId)
        .method("InitializeUnityAds", &UnityAds::InitializeUnityAds)
        .method("InitBanner", &UnityAds::InitBanner)
        .method("ShowInterAd", &UnityAds::ShowInterAd)
        .method("ShowRV", &UnityAds::ShowRV)
        .method("LoadRewardedAd", &UnityAds::LoadRewardedAd)
        .method("AfterRewardAd", &UnityAds::AfterRewardAd)
        .method("InitInterAd", &UnityAds::InitInterAd)
        .method("InitRVAds", &UnityAds::InitRVAds);
}

void UnityAds::awake() {
    Instance = this;
    relay_.emplace(this);
    listener_ = std::make_shared<UnityAdsListenerRelay>(this);
    AdsManager::SetNetwork(ProviderList::Unity, this);
    // Overwrites ids_, so ids given through UseIds last only if they are set after awake.
    ids_ = AdNetworkIds::ForAdapter(*this).Unity;
}

// Looked up afresh on each call. Callers must handle null: a load is skipped, a show is treated as
// failed, and a banner request is passed on.
unityads::UnityAdsLibrary* UnityAds::Library() {
    unityads::UnityAdsLibrary* lib = world().service<unityads::UnityAdsLibrary>();
    if (!lib) missing_.error("Unity: no network library; Unity requests pass to the next provider");
    return lib;
}

// ---------------------------------------------------------------- start-up and loads

void UnityAds::InitializeUnityAds() {
    if (started_) return;   // once per app run
    started_ = true;
    _gameId = ids_.gameId;
    if (unityads::UnityAdsLibrary* lib = Library()) lib->Initialize(_gameId, TestMode, listener_);
}

void UnityAds::OnInitializationComplete() {
    // A repeated report would otherwise start a second pair of loads.
    if (initialized_) return;
    initialized_ = true;
    eng::Log::info("Unity Ads initialization complete.");
    LoadInerstitialAd();
    LoadRewardedAd();
}

void UnityAds::OnInitializationFailed(unityads::InitializationError error, const std::string& message) {
    eng::Log::info(std::string("Unity Ads Initialization Failed: ") + unityads::ErrorName(error) + " - " + message);
}

void UnityAds::InitInterAd() { LoadInerstitialAd(); }
void UnityAds::InitRVAds() { LoadRewardedAd(); }

void UnityAds::LoadInerstitialAd() {
    // Copied from ids_ at each load, so an id changed through UseIds takes effect at the next
    // load.
    _InteradUnitId = ids_.interstitial;
    Load(_InteradUnitId);
}

void UnityAds::LoadRewardedAd() {
    _RewardadUnitId = ids_.rewarded;
    Load(_RewardadUnitId);
}

void UnityAds::Load(const std::string& placementId) {
    unityads::UnityAdsLibrary* lib = Library();
    if (!lib) return;
    // Counted before the library is called, so no result can arrive ahead of its count. Two loads
    // of one placement make 2, two results bring it back to 0, and a third is ignored.
    ++loads_[placementId];
    lib->Load(placementId, listener_);
}

void UnityAds::OnUnityAdsAdLoaded(const std::string& placementId) {
    // An unknown placement gets a new entry of 0 here and so drops out at the check.
    int& underWay = loads_[placementId];
    if (underWay == 0) return;   // reported twice
    --underWay;
    eng::Log::info("Ad Loaded: " + placementId);
}

void UnityAds::OnUnityAdsFailedToLoad(const std::string& placementId, unityads::LoadError error,
                                      const std::string& message) {
    int& underWay = loads_[placementId];
    if (underWay == 0) return;   // reported twice: one failure, one reload
    // Lowered before the reload, which counts itself again: 1 goes to 0, then back to 1.
    --underWay;
    eng::Log::info("Failed to LOAD Ad Unit " + placementId + ": " + unityads::ErrorName(error) + " - " + message);
    // The reload goes by placement; a failure for any other id is logged and not retried.
    if (placementId == _InteradUnitId)
        LoadInerstitialAd();
    else if (placementId == _RewardadUnitId)
        LoadRewardedAd();
}

// ---------------------------------------------------------------- requests and shows

void UnityAds::ShowInterAd(const std::string& provider) {
    AdProvider = provider;
    unityads::UnityAdsLibrary* lib = Library();
    // Set before the show starts, because OnUnityAdsShowFailure ignores failures while nothing is
    // showing. The direct call for a missing library relies on this too; without it the request
    // would end here.
    showing_ = Showing::Interstitial;
    showingPlacement_ = _InteradUnitId;
    if (lib)
        lib->Show(_InteradUnitId, listener_);
    else
        OnUnityAdsShowFailure(_InteradUnitId, unityads::ShowError::NOT_INITIALIZED, "no network library");
}

void UnityAds::ShowRV(const std::string& provider) {
    AdProvider = provider;
    unityads::UnityAdsLibrary* lib = Library();
    showing_ = Showing::Rewarded;
    // A copy, so the result is matched against the placement this show used, even if a later load
    // refreshes _RewardadUnitId.
    showingPlacement_ = _RewardadUnitId;
    if (lib)
        lib->Show(_RewardadUnitId, listener_);
    else
        OnUnityAdsShowFailure(_RewardadUnitId, unityads::ShowError::NOT_INITIALIZED, "no network library");
}

void UnityAds::OnUnityAdsShowFailure(const std::string& placementId, unityads::ShowError, const std::string&) {
    if (showing_ == Showing::Nothing || placementId != showingPlacement_) return;
    const Showing kind = showing_;
    // Cleared before the request is passed on, so a repeated failure is ignored and a show begun
    // meanwhile does not have its state wiped. The kind is saved first because the branch below
    // still needs it.
    showing_ = Showing::Nothing;
    if (AdsManager* ads = dispatcher()) ads->StartSound();
    // By the kind of the request, not by its placement: both ids are empty until the library has
    // initialised, and a rewarded request must go on along the rewarded list.
    if (kind == Showing::Interstitial) {
        ShowNextProvider_InterAd();
        LoadInerstitialAd();
    } else {
        ShowNextProvider_RVAd();
        LoadRewardedAd();
    }
}

void UnityAds::OnUnityAdsShowStart(const std::string& placementId) { eng::Log::warning(placementId + " Is SHOWING"); }

void UnityAds::OnUnityAdsShowClick(const std::string&) {}

void UnityAds::OnUnityAdsShowComplete(const std::string& placementId, unityads::ShowCompletionState state) {
    if (showing_ == Showing::Nothing || placementId != showingPlacement_) return;   // twice, or with no show
    showing_ = Showing::Nothing;
    if (placementId == _RewardadUnitId) {
        eng::Log::warning("REWARD AD COMPLETED!");
        // Only COMPLETED leads to the reward; any other state just brings the sound back. The next
        // rewarded ad is loaded either way.
        if (state == unityads::ShowCompletionState::COMPLETED)
            AfterRewardAd();
        else if (AdsManager* ads = dispatcher())
            ads->StartSound();
        LoadRewardedAd();
    } else if (placementId == _InteradUnitId) {
        eng::Log::warning("INTER AD COMPLETED!");
        // The completion state is not looked at here: an interstitial ends the same way whether it
        // was watched or skipped.
        if (AdsManager* ads = dispatcher()) ads->AfterInterAd();
        LoadInerstitialAd();
    }
}

void UnityAds::AfterRewardAd() {
    if (AdsManager* ads = dispatcher()) ads->AfterRV();
}

// ---------------------------------------------------------------- banner

void UnityAds::InitBanner(const std::string& provider) {
    eng::Log::warning("Unity BANNER ASKING");
    AdProvider = provider;
    LoadBannerAd();
}

void UnityAds::LoadBannerAd() {
    _BanneradUnitId = ids_.banner;
    unityads::UnityAdsLibrary* lib = Library();
    if (!lib) {
        ShowNextProvider_BNRAd();
        return;
    }
    lib->Banner_SetPosition(unityads::BannerPosition::BOTTOM_CENTER);
    unityads::BannerLoadOptions options;
    // Banner results bypass listener_ and come through the relay, so they run on the main thread
    // in a later frame and do nothing once this component is gone.
    options.loadCallback = relay_->To<>([](UnityAds& u) { u.OnBannerLoaded(); });
    options.errorCallback = relay_->To<std::string>([](UnityAds& u, const std::string& m) { u.OnBannerError(m); });
    lib->Banner_Load(_BanneradUnitId, std::move(options));
}

void UnityAds::OnBannerLoaded() {
    // Loading does not display the banner; this separate call does, with the id stored by
    // LoadBannerAd.
    if (unityads::UnityAdsLibrary* lib = Library()) lib->Banner_Show(_BanneradUnitId);
}

void UnityAds::OnBannerError(const std::string&) {
    // The first error raises the flag and passes the banner request on; while it stays up, further
    // errors do nothing. It is static, so it outlasts this component.
    if (OnBannerAdsLoaded) return;
    OnBannerAdsLoaded = true;
    ShowNextProvider_BNRAd();
}

// ---------------------------------------------------------------- fallbacks

void UnityAds::ShowNextProvider_BNRAd() { AdsManager::ShowNextProvider(AdKind::Banner, AdProvider); }
// AdProvider goes out just as the request delivered it; no entry is removed here.
void UnityAds::ShowNextProvider_InterAd() { AdsManager::ShowNextProvider(AdKind::Interstitial, AdProvider); }
void UnityAds::ShowNextProvider_RVAd() { AdsManager::ShowNextProvider(AdKind::Rewarded, AdProvider); }
