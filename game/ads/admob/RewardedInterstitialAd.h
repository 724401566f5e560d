#pragma once
// A loaded AdMob rewarded interstitial, handed to the load callback of
// MobileAds::LoadRewardedInterstitialAd. An ad shows once; the reward callback hears when the
// viewer has earned the reward. Its events and the reward callback are raised on the library's
// thread.
#include <functional>
#include <string>

#include "game/ads/AdEvent.h"
#include "game/ads/admob/AdmobTypes.h"

namespace admob {

class RewardedInterstitialAd {
public:
    virtual ~RewardedInterstitialAd() = default;

    virtual bool CanShowAd() const = 0;
    virtual void Show(std::function<void(Reward)> onUserEarnedReward) = 0;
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
