#pragma once
// The sandbox's AdMob rewarded interstitial: as the interstitial, and the reward callback hears when
// the viewer has watched it ("before_close" or "at_close" in the behaviour file).
#include "game/ads/admob/RewardedInterstitialAd.h"
#include "platform/services/ads/admob/SandboxAdmobAd.h"

namespace adsandbox {

class SandboxRewardedInterstitialAd : public SandboxAdmobAd<admob::RewardedInterstitialAd> {
public:
    static constexpr const char* kRewardType = "coins";
    static constexpr double kRewardAmount = 10;

    SandboxRewardedInterstitialAd(SandboxCore& core, std::string unit)
        : SandboxAdmobAd(core, Format::Rewarded, std::move(unit)) {}
    void Show(std::function<void(admob::Reward)> onUserEarnedReward) override;
};

}  // namespace adsandbox
