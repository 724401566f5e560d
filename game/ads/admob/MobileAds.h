#pragma once
// The AdMob network's library, as the AdMob adapter (and, for app-state changes, the AppLovin
// adapter) uses it. The front end provides it: `world.provide<admob::MobileAds>(&library)`.
// Calls come from the main thread; every callback and event comes on the library's own thread.
//
// Loads hand the callback either a loaded ad (and no error) or an error (and no ad). A unit id
// not of the network's form, "ca-app-pub-" then a 16-digit publisher number, a slash and a
// 10-digit unit number, fails its load with AdError::InvalidRequest.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/ads/admob/AdmobTypes.h"
#include "game/ads/admob/AppOpenAd.h"
#include "game/ads/admob/AppStateNotifier.h"
#include "game/ads/admob/BannerView.h"
#include "game/ads/admob/InterstitialAd.h"
#include "game/ads/admob/RewardedInterstitialAd.h"

namespace admob {

class MobileAds {
public:
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

    virtual ~MobileAds() = default;

    // Starts the library; `onComplete` is called once.
    virtual void Initialize(std::function<void(InitializationStatus)> onComplete) = 0;
    virtual AppStateNotifier& AppStateEventNotifier() = 0;

    // The anchored adaptive banner size for the screen's current orientation at `width`
    // (AdSize::FullWidth: the whole width of the screen).
    virtual AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;

    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            LoadCallback<RewardedInterstitialAd> onLoaded) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                               LoadCallback<AppOpenAd> onLoaded) = 0;
};

}  // namespace admob
