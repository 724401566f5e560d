/*
 * Ties a banner object to a slot on the sandbox screen. Loading and showing may come in either
 * order, and whichever makes the strip visible reports it as shown. Once destroyed, the banner
 * ignores further calls to load, show or hide.
 */
#include "platform/services/ads/admob/SandboxBannerView.h"

#include "platform/services/ads/admob/AdmobIds.h"

namespace adsandbox {

// slot_ is set from unit_, so unit_ must stay declared before it.
SandboxBannerView::SandboxBannerView(SandboxCore& core, std::string unit, admob::AdSize size, admob::AdPosition position)
    : core_(core),
      unit_(std::move(unit)),
      slot_(core.screen().addBanner(
          {Network::AdMob, unit_, size.Width, size.Height, position == admob::AdPosition::Top, {}})) {}

// Frees the slot of a view dropped without Destroy().
SandboxBannerView::~SandboxBannerView() { core_.screen().removeBanner(slot_); }

bool SandboxBannerView::alive() const {
    std::lock_guard lock(mutex_);
    return !destroyed_;
}

void SandboxBannerView::LoadAd(const admob::AdRequest&) {
    if (!alive()) return;
    auto self = shared_from_this();
    // The captured pointer keeps the view alive until the result arrives; Destroy() may have come
    // meanwhile, hence the second check.
    core_.load(Network::AdMob, Format::Banner, unit_, AdmobUnitRefusal(unit_), [self](const LoadResult& r) {
        if (!self->alive()) return;
        if (!r.filled()) {
            const int code = r.kind == LoadResult::Kind::Offline   ? admob::AdError::NetworkError
                             : r.kind == LoadResult::Kind::Refused ? admob::AdError::InvalidRequest
                                                                   : admob::AdError::NoFill;
            self->OnBannerAdLoadFailed.Raise(admob::AdError{code, r.message});
            return;
        }
        {
            // Released before the event is raised, as a handler calling GetResponseInfo() would
            // otherwise lock the same mutex twice.
            std::lock_guard lock(self->mutex_);
            self->loaded_ = true;
        }
        if (self->core_.screen().setBannerLoaded(self->slot_, true))
            self->core_.report(Network::AdMob, Format::Banner, Stage::Shown, self->unit_);
        self->OnBannerAdLoaded.Raise();
    });
}

void SandboxBannerView::Show() {
    if (!alive()) return;
    core_.report(Network::AdMob, Format::Banner, Stage::Show, unit_);
    if (core_.screen().setBannerShown(slot_, true))
        core_.report(Network::AdMob, Format::Banner, Stage::Shown, unit_);
}

void SandboxBannerView::Hide() {
    if (alive()) core_.screen().setBannerShown(slot_, false);
}

void SandboxBannerView::Destroy() {
    {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
    }
    core_.screen().removeBanner(slot_);
}

std::string SandboxBannerView::GetResponseInfo() const {
    std::lock_guard lock(mutex_);
    // A later failed load does not clear loaded_, so the text stays.
    return loaded_ ? "sandbox test ad, unit " + unit_ : std::string();
}

}  // namespace adsandbox
