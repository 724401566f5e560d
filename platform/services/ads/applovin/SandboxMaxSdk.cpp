/*
 * Plays AppLovin's SDK for the game: each load or show goes to the sandbox core, and the core's
 * results come back as the SDK's events. Filled full-screen loads raise a count per format and
 * unit, which a show lowers by one before it reaches the core. Banners instead keep a screen slot
 * per unit. One mutex guards the key, the counts and the slots; it is not recursive, so events are
 * raised and loads started after it is released.
 */
#include "platform/services/ads/applovin/SandboxMaxSdk.h"

#include "platform/services/ads/applovin/MaxIds.h"

namespace adsandbox {

namespace {
const char* formatName(Format f) {
    switch (f) {
        case Format::Banner: return "BANNER";
        case Format::Interstitial: return "INTER";
        case Format::Rewarded: return "REWARDED";
        case Format::AppOpen: return "APPOPEN";
    }
    // Reached just for a value outside the enumerators.
    return "";
}
}  // namespace

void SandboxMaxSdk::SetSdkKey(const std::string& sdkKey) {
    std::lock_guard lock(mutex_);
    sdkKey_ = sdkKey;
}

void SandboxMaxSdk::InitializeSdk() {
    const NetworkBehaviour& b = core_.behaviour().network(Network::AppLovin);
    const bool ok = b.initOk;
    // A failed start-up still raises the event, with false in its configuration, so listeners hear
    // in both cases.
    core_.scheduler().after(b.initLatency, [this, ok] { OnSdkInitializedEvent.Raise(applovin::SdkConfiguration{ok}); });
}

// Gives the first reason a load must be refused: a malformed key, then a malformed unit id, then a
// start-up configured to fail. The key is copied under the lock and checked outside it. Callers
// must not hold mutex_, because this method locks it.
std::optional<std::string> SandboxMaxSdk::refusal(const std::string& unit) const {
    std::string key;
    {
        std::lock_guard lock(mutex_);
        key = sdkKey_;
    }
    if (auto why = MaxRefusal(key, unit)) return why;
    // This reads the configured outcome, not whether InitializeSdk has been called.
    if (!core_.behaviour().network(Network::AppLovin).initOk) return "The SDK failed to initialize";
    return std::nullopt;
}

applovin::AdInfo SandboxMaxSdk::info(Format f, const std::string& unit) const {
    return applovin::AdInfo{unit, formatName(f), "AppLovin sandbox", 0.0015};
}

applovin::ErrorInfo SandboxMaxSdk::loadError(const LoadResult& r) const {
    switch (r.kind) {
        case LoadResult::Kind::Offline: return {applovin::ErrorInfo::NoNetwork, r.message};
        case LoadResult::Kind::Refused: return {applovin::ErrorInfo::InvalidRequest, r.message};
        default: return {applovin::ErrorInfo::NoFill, r.message};
    }
}

// The shared path for interstitial and rewarded loads. Both events are captured by reference and
// used when the result arrives, so they must outlive the load; the callers pass members of this
// object.
void SandboxMaxSdk::load(Format f, const std::string& unit, AdEvent<std::string, applovin::AdInfo>& loaded,
                         AdEvent<std::string, applovin::ErrorInfo>& failed) {
    core_.load(Network::AppLovin, f, unit, refusal(unit), [this, f, unit, &loaded, &failed](const LoadResult& r) {
        if (!r.filled()) {
            failed.Raise(unit, loadError(r));
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // A new entry starts at zero. Two filled loads of one unit make the count 2, enough
            // for two shows.
            ++ready_[{f, unit}];
        }
        // Raised after the lock is gone, because a handler may well call the ready check or a
        // show, and both lock mutex_ again.
        loaded.Raise(unit, info(f, unit));
    });
}

bool SandboxMaxSdk::ready(Format f, const std::string& unit) {
    std::lock_guard lock(mutex_);
    auto it = ready_.find({f, unit});
    // An entry stays in the map at zero once its ads are used, so finding it is not enough.
    return it != ready_.end() && it->second > 0;
}

// The test and the decrement share one lock, so two shows cannot take the same ad. With a count of
// 1, the first call leaves 0 and returns nothing, and the second returns the reason.
std::optional<std::string> SandboxMaxSdk::take(Format f, const std::string& unit) {
    std::lock_guard lock(mutex_);
    auto it = ready_.find({f, unit});
    if (it == ready_.end() || it->second == 0) return "The ad is not ready";
    --it->second;
    return std::nullopt;
}

// ---------------------------------------------------------------- banner

void SandboxMaxSdk::CreateBanner(const std::string& adUnitId, applovin::BannerPosition position) {
    int slot;
    {
        std::lock_guard lock(mutex_);
        // Creating a banner again for the same unit removes the old slot first, so a unit has at
        // most one slot in the map.
        if (auto it = banners_.find(adUnitId); it != banners_.end()) core_.screen().removeBanner(it->second);
        slot = core_.screen().addBanner(
            {Network::AppLovin, adUnitId, 320, 50, position == applovin::BannerPosition::TopCenter, {}});
        banners_[adUnitId] = slot;
    }
    // Starts outside the locked block because refusal() takes the same mutex. The slot is captured
    // by value, so this result applies to the banner created here even if the unit has since been
    // given another.
    core_.load(Network::AppLovin, Format::Banner, adUnitId, refusal(adUnitId), [this, adUnitId, slot](const LoadResult& r) {
        if (!r.filled()) {
            OnBannerAdLoadFailedEvent.Raise(adUnitId, loadError(r));
            return;
        }
        // A banner needs both a finished load and a request to show, in either order. Shown is
        // therefore reported from here or from ShowBanner, depending on which call the screen
        // answers with true.
        if (core_.screen().setBannerLoaded(slot, true))
            core_.report(Network::AppLovin, Format::Banner, Stage::Shown, adUnitId);
        OnBannerAdLoadedEvent.Raise(adUnitId, info(Format::Banner, adUnitId));
    });
}

void SandboxMaxSdk::SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) {
    // "adaptive_banner" = "false" asks for the fixed 320 x 50 size, which is the sandbox's only one.
}

void SandboxMaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, applovin::Color color) {
    std::lock_guard lock(mutex_);
    // A colour set before the banner is created is dropped, not remembered.
    if (auto it = banners_.find(adUnitId); it != banners_.end())
        core_.screen().setBannerBackground(it->second, {color.r, color.g, color.b, color.a});
}

void SandboxMaxSdk::ShowBanner(const std::string& adUnitId) {
    // Zero means the unit has no banner. The Show stage is reported even then, since it records
    // the game's request.
    int slot = 0;
    {
        std::lock_guard lock(mutex_);
        if (auto it = banners_.find(adUnitId); it != banners_.end()) slot = it->second;
    }
    core_.report(Network::AppLovin, Format::Banner, Stage::Show, adUnitId);
    if (slot && core_.screen().setBannerShown(slot, true))
        core_.report(Network::AppLovin, Format::Banner, Stage::Shown, adUnitId);
}

// ---------------------------------------------------------------- interstitial

void SandboxMaxSdk::LoadInterstitial(const std::string& adUnitId) {
    load(Format::Interstitial, adUnitId, OnInterstitialLoadedEvent, OnInterstitialLoadFailedEvent);
}

bool SandboxMaxSdk::IsInterstitialReady(const std::string& adUnitId) { return ready(Format::Interstitial, adUnitId); }

// Wires the core's hooks to the interstitial events. The hooks own copies of the unit and ad info
// because they can run after this call returns. The placement and custom data are ignored.
void SandboxMaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string&, const std::string&) {
    const applovin::AdInfo ad = info(Format::Interstitial, adUnitId);
    ShowHooks hooks;
    hooks.shown = [this, adUnitId, ad] { OnInterstitialDisplayedEvent.Raise(adUnitId, ad); };
    hooks.failed = [this, adUnitId, ad](const ShowFailure& why) {
        // A show without a ready ad arrives here as Refused and becomes AdNotReady; other failures
        // become DisplayFailed.
        const int code = why.kind == ShowFailure::Kind::Refused ? applovin::ErrorInfo::AdNotReady
                                                                : applovin::ErrorInfo::DisplayFailed;
        OnInterstitialAdFailedToDisplayEvent.Raise(adUnitId, applovin::ErrorInfo{code, why.message}, ad);
    };
    hooks.clicked = [this, adUnitId, ad] { OnInterstitialClickedEvent.Raise(adUnitId, ad); };
    hooks.closed = [this, adUnitId, ad](Viewer) { OnInterstitialHiddenEvent.Raise(adUnitId, ad); };
    // The show goes to the core even when take() finds no ad, so the refusal comes back through
    // the failed hook.
    core_.show(Network::AppLovin, Format::Interstitial, adUnitId, take(Format::Interstitial, adUnitId), std::move(hooks));
}

// ---------------------------------------------------------------- rewarded ad

void SandboxMaxSdk::LoadRewardedAd(const std::string& adUnitId) {
    load(Format::Rewarded, adUnitId, OnRewardedAdLoadedEvent, OnRewardedAdLoadFailedEvent);
}

bool SandboxMaxSdk::IsRewardedAdReady(const std::string& adUnitId) { return ready(Format::Rewarded, adUnitId); }

void SandboxMaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string&, const std::string&) {
    const applovin::AdInfo ad = info(Format::Rewarded, adUnitId);
    ShowHooks hooks;
    hooks.shown = [this, adUnitId, ad] {
        OnRewardedAdDisplayedEvent.Raise(adUnitId, ad);
        // Revenue is reported as soon as the ad is displayed, whether or not the viewer goes on to
        // earn the reward.
        OnRewardedAdRevenuePaidEvent.Raise(adUnitId, ad);
    };
    hooks.failed = [this, adUnitId, ad](const ShowFailure& why) {
        const int code = why.kind == ShowFailure::Kind::Refused ? applovin::ErrorInfo::AdNotReady
                                                                : applovin::ErrorInfo::DisplayFailed;
        OnRewardedAdFailedToDisplayEvent.Raise(adUnitId, applovin::ErrorInfo{code, why.message}, ad);
    };
    // The reward is separate from the close. With "after_close" in the behaviour file it follows
    // the hidden event, so listeners cannot treat hidden as the last word.
    hooks.reward = [this, adUnitId, ad] {
        OnRewardedAdReceivedRewardEvent.Raise(adUnitId, applovin::Reward{kRewardLabel, kRewardAmount}, ad);
    };
    hooks.clicked = [this, adUnitId, ad] { OnRewardedAdClickedEvent.Raise(adUnitId, ad); };
    // The viewer's action is not passed on; a skipped ad and a completed one raise the same hidden
    // event.
    hooks.closed = [this, adUnitId, ad](Viewer) { OnRewardedAdHiddenEvent.Raise(adUnitId, ad); };
    core_.show(Network::AppLovin, Format::Rewarded, adUnitId, take(Format::Rewarded, adUnitId), std::move(hooks));
}

// ---------------------------------------------------------------- app-open ad

void SandboxMaxSdk::LoadAppOpenAd(const std::string& adUnitId) {
    // App-open loads raise no event for success or failure, so the game learns of a filled one by
    // asking IsAppOpenAdReady.
    core_.load(Network::AppLovin, Format::AppOpen, adUnitId, refusal(adUnitId), [this, adUnitId](const LoadResult& r) {
        if (!r.filled()) return;
        std::lock_guard lock(mutex_);
        ++ready_[{Format::AppOpen, adUnitId}];
    });
}

bool SandboxMaxSdk::IsAppOpenAdReady(const std::string& adUnitId) { return ready(Format::AppOpen, adUnitId); }

void SandboxMaxSdk::ShowAppOpenAd(const std::string& adUnitId) {
    const applovin::AdInfo ad = info(Format::AppOpen, adUnitId);
    ShowHooks hooks;
    // The close is the one hook set here, so a display, failure or click of an app-open ad raises
    // no SDK event.
    hooks.closed = [this, adUnitId, ad](Viewer) { OnAppOpenHiddenEvent.Raise(adUnitId, ad); };
    core_.show(Network::AppLovin, Format::AppOpen, adUnitId, take(Format::AppOpen, adUnitId), std::move(hooks));
}

}  // namespace adsandbox
