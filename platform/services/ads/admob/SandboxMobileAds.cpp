/*
 * Answers the game's AdMob calls from the behaviour settings instead of a real network. The three
 * ad loads funnel into one template, which hands the core a form check of the unit id and turns
 * the core's LoadResult into either an ad object or an AdError. Start-up and app-state events are
 * posted to the core's scheduler, so their callbacks arrive as scheduled tasks.
 */
#include "platform/services/ads/admob/SandboxMobileAds.h"

#include <algorithm>
#include <cmath>

#include "platform/services/ads/admob/AdmobIds.h"
#include "platform/services/ads/admob/SandboxAppOpenAd.h"
#include "platform/services/ads/admob/SandboxBannerView.h"
#include "platform/services/ads/admob/SandboxInterstitialAd.h"
#include "platform/services/ads/admob/SandboxRewardedInterstitialAd.h"

namespace adsandbox {

void SandboxMobileAds::Initialize(std::function<void(admob::InitializationStatus)> onComplete) {
    const NetworkBehaviour& b = core_.behaviour().network(Network::AdMob);
    // The outcome is copied out now, so the delayed task holds neither the behaviour reference nor
    // this object.
    const bool ok = b.initOk;
    core_.scheduler().after(b.initLatency, [ok, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(admob::InitializationStatus{ok ? "ready" : "not ready"});
    });
}

admob::AdSize SandboxMobileAds::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // FullWidth becomes 360, and a zero or negative width is raised to 1. The height then follows:
    // 360 gives 54, while 320 gives 48 and is lifted to 50.
    const int w = width == admob::AdSize::FullWidth ? kScreenWidthDp : std::max(1, width);
    // A portrait phone's anchored adaptive banner: about 15 % of the width, from 50 to 90 high.
    const int h = std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, 90);
    return admob::AdSize{w, h};
}

std::shared_ptr<admob::BannerView> SandboxMobileAds::CreateBannerView(const std::string& adUnitId, admob::AdSize size,
                                                                      admob::AdPosition position) {
    // FullWidth is a marker rather than a measure, so it is resolved before the view sees it; the
    // height stays as given.
    if (size.Width == admob::AdSize::FullWidth) size.Width = kScreenWidthDp;
    return std::make_shared<SandboxBannerView>(core_, adUnitId, size, position);
}

template <class Ad, class Sandbox>
void SandboxMobileAds::load(Format format, const std::string& unit, LoadCallback<Ad> onLoaded) {
    // The callback captures the core by pointer, so the core must outlive pending loads.
    SandboxCore* core = &core_;
    // A load reported twice hands over the same ad twice.
    core_.load(Network::AdMob, format, unit, AdmobUnitRefusal(unit),
               [core, unit, onLoaded = std::move(onLoaded), ad = std::shared_ptr<Sandbox>()](const LoadResult& r) mutable {
                   if (!onLoaded) return;
                   if (r.filled()) {
                       // The ad is made on the first filled report and kept in the mutable lambda,
                       // so a repeated report reuses it.
                       if (!ad) ad = std::make_shared<Sandbox>(*core, unit);
                       onLoaded(ad, std::nullopt);
                       return;
                   }
                   // Any unfilled kind other than Offline and Refused counts as NoFill.
                   const int code = r.kind == LoadResult::Kind::Offline   ? admob::AdError::NetworkError
                                    : r.kind == LoadResult::Kind::Refused ? admob::AdError::InvalidRequest
                                                                          : admob::AdError::NoFill;
                   onLoaded(nullptr, admob::AdError{code, r.message});
               });
}

void SandboxMobileAds::LoadInterstitialAd(const std::string& adUnitId, const admob::AdRequest&,
                                          LoadCallback<admob::InterstitialAd> onLoaded) {
    load<admob::InterstitialAd, SandboxInterstitialAd>(Format::Interstitial, adUnitId, std::move(onLoaded));
}

void SandboxMobileAds::LoadRewardedInterstitialAd(const std::string& adUnitId, const admob::AdRequest&,
                                                  LoadCallback<admob::RewardedInterstitialAd> onLoaded) {
    // Rewarded interstitials have no Format of their own and run as Format::Rewarded.
    load<admob::RewardedInterstitialAd, SandboxRewardedInterstitialAd>(Format::Rewarded, adUnitId, std::move(onLoaded));
}

void SandboxMobileAds::LoadAppOpenAd(const std::string& adUnitId, const admob::AdRequest&,
                                     LoadCallback<admob::AppOpenAd> onLoaded) {
    load<admob::AppOpenAd, SandboxAppOpenAd>(Format::AppOpen, adUnitId, std::move(onLoaded));
}

void SandboxMobileAds::appStateChanged(bool background) {
    const admob::AppState state = background ? admob::AppState::Background : admob::AppState::Foreground;
    // The queued task uses this object's notifier, so the object must still exist when it runs.
    core_.scheduler().after(0, [this, state] { notifier_.AppStateChanged.Raise(state); });
    core_.scheduler().settle();
}

}  // namespace adsandbox
