#pragma once
// What the sandbox's three full-screen AdMob ads share: an ad loads once and shows once, and a
// destroyed ad raises nothing more.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/ads/admob/AdmobPaid.h"
#include "platform/services/ads/sandbox/SandboxCore.h"

namespace adsandbox {

template <class Interface>
class SandboxAdmobAd : public Interface, public std::enable_shared_from_this<SandboxAdmobAd<Interface>> {
public:
    SandboxAdmobAd(SandboxCore& core, Format format, std::string unit)
        : core_(core), format_(format), unit_(std::move(unit)) {}

    bool CanShowAd() const override {
        std::lock_guard lock(mutex_);
        return !used_ && !destroyed_;
    }
    void Destroy() override {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
    }
    std::string GetResponseInfo() const override { return "sandbox test ad, unit " + unit_; }

protected:
    // Uses up the ad's one show; the reason it cannot show, if any.
    std::optional<std::string> takeShow() {
        std::lock_guard lock(mutex_);
        if (destroyed_) return "The ad has been destroyed";
        if (used_) return "The ad has already been shown";
        used_ = true;
        return std::nullopt;
    }
    bool alive() const {
        std::lock_guard lock(mutex_);
        return !destroyed_;
    }
    // The hooks of an interstitial and a rewarded interstitial: opened (with its impression and
    // paid value), failed to open, clicked, closed.
    ShowHooks fullScreenHooks() {
        Interface* ad = this;
        ShowHooks hooks;
        hooks.shown = whileAlive([ad] {
            ad->OnAdFullScreenContentOpened.Raise();
            ad->OnAdImpressionRecorded.Raise();
            ad->OnAdPaid.Raise(AdmobPaid());
        });
        hooks.failed = whileAlive([ad](const ShowFailure& why) {
            ad->OnAdFullScreenContentFailed.Raise(admob::AdError{admob::AdError::InternalError, why.message});
        });
        hooks.clicked = whileAlive([ad] { ad->OnAdClicked.Raise(); });
        hooks.closed = whileAlive([ad](Viewer) { ad->OnAdFullScreenContentClosed.Raise(); });
        return hooks;
    }
    // A hook that raises only while the ad has not been destroyed; it keeps the ad alive until then.
    template <class F>
    auto whileAlive(F f) {
        auto self = this->shared_from_this();
        return [self, f](auto&&... args) {
            if (self->alive()) f(args...);
        };
    }

    SandboxCore& core_;
    const Format format_;
    const std::string unit_;

private:
    mutable std::mutex mutex_;
    bool used_ = false;
    bool destroyed_ = false;
};

}  // namespace adsandbox
