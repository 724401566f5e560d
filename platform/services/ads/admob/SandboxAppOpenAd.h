#pragma once
// The sandbox's AdMob app-open ad: a full-screen card that closes when the viewer is done.
#include "game/ads/admob/AppOpenAd.h"
#include "platform/services/ads/admob/SandboxAdmobAd.h"

namespace adsandbox {

class SandboxAppOpenAd : public SandboxAdmobAd<admob::AppOpenAd> {
public:
    SandboxAppOpenAd(SandboxCore& core, std::string unit) : SandboxAdmobAd(core, Format::AppOpen, std::move(unit)) {}
    void Show() override;
};

}  // namespace adsandbox
