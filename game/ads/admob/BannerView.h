#pragma once
// An AdMob banner, created by MobileAds::CreateBannerView. Its events are raised on the library's
// thread.
#include <string>

#include "game/ads/AdEvent.h"
#include "game/ads/admob/AdmobTypes.h"

namespace admob {

class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; its events are never raised again.
    virtual void Destroy() = 0;
    // The network's description of the ad that filled the banner; empty before one has loaded.
    virtual std::string GetResponseInfo() const = 0;

    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;
};

}  // namespace admob
