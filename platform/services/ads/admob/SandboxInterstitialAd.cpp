#include "platform/services/ads/admob/SandboxInterstitialAd.h"

#include "platform/services/ads/admob/AdmobPaid.h"

namespace adsandbox {

void SandboxInterstitialAd::Show() {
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
    hooks.clicked = whileAlive([this] { OnAdClicked.Raise(); });
    hooks.closed = whileAlive([this](Viewer) { OnAdFullScreenContentClosed.Raise(); });
    core_.show(Network::AdMob, format_, unit_, refusal, std::move(hooks));
}

}  // namespace adsandbox
