#pragma once
// The sandbox's AdMob banner: a strip at the bottom of the screen, visible once it has loaded and
// been shown.
#include <memory>
#include <mutex>

#include "game/ads/admob/BannerView.h"
#include "platform/services/ads/sandbox/SandboxCore.h"

namespace adsandbox {

class SandboxBannerView : public admob::BannerView, public std::enable_shared_from_this<SandboxBannerView> {
public:
    SandboxBannerView(SandboxCore& core, std::string unit, admob::AdSize size, admob::AdPosition position);
    ~SandboxBannerView() override;

    void LoadAd(const admob::AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    std::string GetResponseInfo() const override;

private:
    bool alive() const;

    SandboxCore& core_;
    const std::string unit_;
    const int slot_;
    mutable std::mutex mutex_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace adsandbox
