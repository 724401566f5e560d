/*
 * Spends the ad's one show and gives the core any refusal with the shared hooks.
 */
#include "platform/services/ads/admob/SandboxInterstitialAd.h"

namespace adsandbox {

void SandboxInterstitialAd::Show() {
    std::optional<std::string> refusal = takeShow();
    core_.show(Network::AdMob, format_, unit_, refusal, fullScreenHooks());
}

}  // namespace adsandbox
