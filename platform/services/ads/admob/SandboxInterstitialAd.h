#pragma once
// The sandbox's AdMob interstitial: opens, records an impression and a paid value, and closes when
// the viewer is done.
#include "game/ads/admob/InterstitialAd.h"
#include "platform/services/ads/admob/SandboxAdmobAd.h"

namespace adsandbox {

class SandboxInterstitialAd : public SandboxAdmobAd<admob::InterstitialAd> {
public:
    SandboxInterstitialAd(SandboxCore& core, std::string unit)
        : SandboxAdmobAd(core, Format::Interstitial, std::move(unit)) {}
    void Show() override;
};

}  // namespace adsandbox
