/*
 * Spends the ad's one show and gives the core any refusal, with only the closed hook set.
 */
#include "platform/services/ads/admob/SandboxAppOpenAd.h"

namespace adsandbox {

void SandboxAppOpenAd::Show() {
    std::optional<std::string> refusal = takeShow();
    ShowHooks hooks;
    hooks.closed = whileAlive([this](Viewer) { OnAdFullScreenContentClosed.Raise(); });
    core_.show(Network::AdMob, format_, unit_, refusal, std::move(hooks));
}

}  // namespace adsandbox
