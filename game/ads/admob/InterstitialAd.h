#pragma once
// A loaded AdMob interstitial, handed to the load callback of MobileAds::LoadInterstitialAd. An ad
// shows once. Its events are raised on the library's thread.
#include <string>

#include "game/ads/AdEvent.h"
#include "game/ads/admob/AdmobTypes.h"

namespace admob {

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::string GetResponseInfo() const = 0;

    AdEvent<AdValue> OnAdPaid;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<AdError> OnAdFullScreenContentFailed;
};

}  // namespace admob
