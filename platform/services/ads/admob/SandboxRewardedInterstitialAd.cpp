/*
 * Shows a rewarded interstitial by adding a reward hook, worth a fixed 10 coins, to the hooks it
 * shares with other full-screen ads.
 */
#include "platform/services/ads/admob/SandboxRewardedInterstitialAd.h"

namespace adsandbox {

void SandboxRewardedInterstitialAd::Show(std::function<void(admob::Reward)> onUserEarnedReward) {
    // A refusal does not return early; the core receives it with the hooks.
    std::optional<std::string> refusal = takeShow();
    ShowHooks hooks = fullScreenHooks();
    hooks.reward = whileAlive([onUserEarnedReward] {
        if (onUserEarnedReward) onUserEarnedReward(admob::Reward{kRewardType, kRewardAmount});
    });
    core_.show(Network::AdMob, format_, unit_, refusal, std::move(hooks));
}

}  // namespace adsandbox
