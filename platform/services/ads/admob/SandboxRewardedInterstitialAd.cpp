#include "platform/services/ads/admob/SandboxRewardedInterstitialAd.h"

#include "platform/services/ads/admob/AdmobPaid.h"

namespace adsandbox {

void SandboxRewardedInterstitialAd::Show(std::function<void(admob::Reward)> onUserEarnedReward) {
    std::optional<std::string> refusal = takeShow();
    ShowHooks hooks;
    hooks.shown = whileAlive([this] {
        OnAdFullScreenContentOpened.Raise();
        OnAdImpressionRecorded.Raise();
        OnAdPaid.Raise(AdmobPaid());
    });
    hooks.failed = whileAlive([this](const ShowFailure& why) {
        OnAdFullScreenContentFailed.Raise(admob::AdError{admob::AdError::InternalError, why.message});
    });
    hooks.reward = whileAlive([onUserEarnedReward] {
        if (onUserEarnedReward) onUserEarnedReward(admob::Reward{kRewardType, kRewardAmount});
    });
    hooks.clicked = whileAlive([this] { OnAdClicked.Raise(); });
    hooks.closed = whileAlive([this](Viewer) { OnAdFullScreenContentClosed.Raise(); });
    core_.show(Network::AdMob, format_, unit_, refusal, std::move(hooks));
}

}  // namespace adsandbox
