/*
 * Holds what the sandbox has on screen, one full-screen ad at most and a list of banners, behind a
 * lock of its own. Readers get copies, so later changes from another thread do not disturb them.
 * The full-screen view works out its count-down and close button from the time passed in.
 */
#include "platform/services/ads/sandbox/SandboxScreen.h"

#include <algorithm>
#include <cmath>

namespace adsandbox {

int FullScreenView::secondsLeft(double now) const {
    // With watch 5 and shownAt 10, a now of 12.5 leaves 2.5 s and shows 3. The 1e-9 keeps a
    // rounding error just above 2 from showing 3.
    return std::max(0, static_cast<int>(std::ceil(watch - (now - shownAt) - 1e-9)));
}

std::optional<Viewer> FullScreenView::closeButton(double now) const {
    const double elapsed = now - shownAt;
    if (format == Format::Interstitial && elapsed < kInterstitialCloseAfter) return std::nullopt;
    if (format == Format::AppOpen || ending || rewardReported) return Viewer::Complete;
    // The same tolerance as the count-down, so the button turns to Complete when that reaches 0.
    return elapsed + 1e-9 >= watch ? Viewer::Complete : Viewer::Skip;
}

std::optional<FullScreenView> SandboxScreen::fullScreen() const {
    std::lock_guard lock(mutex_);
    return fullScreen_;
}

std::vector<BannerSlotView> SandboxScreen::banners() const {
    std::lock_guard lock(mutex_);
    std::vector<BannerSlotView> out;
    for (const Slot& s : banners_)
        if (s.loaded && s.shown) out.push_back(s.view);
    return out;
}

void SandboxScreen::putFullScreen(FullScreenView view) {
    std::lock_guard lock(mutex_);
    fullScreen_ = std::move(view);
}

bool SandboxScreen::updateFullScreen(long show, bool rewardReported, bool ending) {
    std::lock_guard lock(mutex_);
    // The number check keeps a late call for an earlier show from touching the ad that followed
    // it.
    if (!fullScreen_ || fullScreen_->show != show) return false;
    fullScreen_->rewardReported = rewardReported;
    fullScreen_->ending = ending;
    return true;
}

bool SandboxScreen::removeFullScreen(long show) {
    std::lock_guard lock(mutex_);
    if (!fullScreen_ || fullScreen_->show != show) return false;
    fullScreen_.reset();
    return true;
}

// Call with mutex_ held; the pointer holds until banners_ next grows or shrinks.
SandboxScreen::Slot* SandboxScreen::slot(int id) {
    for (Slot& s : banners_)
        if (s.id == id) return &s;
    return nullptr;
}

int SandboxScreen::addBanner(BannerSlotView view) {
    std::lock_guard lock(mutex_);
    banners_.push_back({nextBanner_, std::move(view)});
    return nextBanner_++;
}

void SandboxScreen::removeBanner(int id) {
    std::lock_guard lock(mutex_);
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [id](const Slot& s) { return s.id == id; }),
                   banners_.end());
}

bool SandboxScreen::setBannerLoaded(int id, bool loaded) {
    std::lock_guard lock(mutex_);
    Slot* s = slot(id);
    if (!s) return false;
    // A banner is visible once both flags are set, in either order; the call that completes the
    // pair returns true, and repeating it returns false.
    const bool was = s->loaded && s->shown;
    s->loaded = loaded;
    return !was && s->loaded && s->shown;
}

bool SandboxScreen::setBannerShown(int id, bool shown) {
    std::lock_guard lock(mutex_);
    Slot* s = slot(id);
    if (!s) return false;
    const bool was = s->loaded && s->shown;
    s->shown = shown;
    return !was && s->loaded && s->shown;
}

void SandboxScreen::setBannerBackground(int id, std::array<float, 4> rgba) {
    std::lock_guard lock(mutex_);
    if (Slot* s = slot(id)) s->view.background = rgba;
}

}  // namespace adsandbox
