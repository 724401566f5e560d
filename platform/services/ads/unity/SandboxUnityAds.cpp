/*
 * Answers the Unity Ads calls by way of the shared core. A load or show checks its ids and the
 * initialised state at once, hands the core a refusal text if a check fails, and keeps the
 * matching error code for the callback that translates the core's outcome. mutex_ guards the game
 * id, the initialised flag, the banner slots and the counts of loaded ads, which Load() raises and
 * Show() lowers. Initialisation has to complete before loads and shows are accepted.
 */
#include "platform/services/ads/unity/SandboxUnityAds.h"

#include "platform/services/ads/unity/UnityIds.h"

namespace adsandbox {

using unityads::LoadError;
using unityads::ShowError;

void SandboxUnityAds::Initialize(const std::string& gameId, bool testMode,
                                 std::shared_ptr<unityads::InitializationListener> listener) {
    {
        std::lock_guard lock(mutex_);
        gameId_ = gameId;
        testMode_ = testMode;
    }
    const NetworkBehaviour& b = core_.behaviour().network(Network::Unity);
    const bool ok = b.initOk;
    // The id and the configured outcome are captured here, so a later Initialize() does not change
    // what this one reports.
    core_.scheduler().after(b.initLatency, [this, gameId, ok, listener] {
        if (!listener) return;
        // Checked ahead of the configured failure, so a malformed id gives INVALID_ARGUMENT even
        // when the file sets initialisation to fail.
        if (!IsUnityGameId(gameId)) {
            listener->OnInitializationFailed(unityads::InitializationError::INVALID_ARGUMENT,
                                             "Invalid request: the game id \"" + gameId.substr(0, 40) +
                                                 "\" is not 7 decimal digits");
            return;
        }
        if (!ok) {
            listener->OnInitializationFailed(unityads::InitializationError::INTERNAL_ERROR,
                                             "The sandbox was set to fail its initialization");
            return;
        }
        {
            // Set, and the lock released, before the listener is told, so a Load() made from
            // OnInitializationComplete is not refused as uninitialised.
            std::lock_guard lock(mutex_);
            initialized_ = true;
        }
        listener->OnInitializationComplete();
    });
}

bool SandboxUnityAds::testMode() const {
    std::lock_guard lock(mutex_);
    return testMode_;
}

// The first failing check gives the answer, so a malformed id hides a missing initialisation. The
// state is read at call time: a load made during the initialisation delay fails even if that delay
// ends before the load's own.
std::optional<std::pair<LoadError, std::string>> SandboxUnityAds::loadRefusal(const std::string& placement) const {
    std::lock_guard lock(mutex_);
    if (!IsUnityGameId(gameId_))
        return std::pair{LoadError::INVALID_ARGUMENT, std::string("Invalid request: the game id is not 7 decimal digits")};
    if (!IsUnityPlacementId(placement))
        return std::pair{LoadError::INVALID_ARGUMENT, "Invalid request: the placement id \"" + placement.substr(0, 60) +
                                                          "\" is not a name of letters, digits and underscores"};
    if (!initialized_) return std::pair{LoadError::INITIALIZE_FAILED, std::string("Unity Ads is not initialized")};
    return std::nullopt;
}

void SandboxUnityAds::Banner_SetPosition(unityads::BannerPosition position) {
    std::lock_guard lock(mutex_);
    // Takes effect with the next Banner_Load(), which copies it into the new slot; banners already
    // added stay where they are.
    bannerAtTop_ = position == unityads::BannerPosition::TOP_CENTER;
}

void SandboxUnityAds::Banner_Load(const std::string& placementId, unityads::BannerLoadOptions options) {
    int slot;
    {
        std::lock_guard lock(mutex_);
        // A repeated load replaces the placement's slot. The new one starts hidden, so it needs
        // its own Banner_Show().
        if (auto it = banners_.find(placementId); it != banners_.end()) core_.screen().removeBanner(it->second);
        slot = core_.screen().addBanner({Network::Unity, placementId, 320, 50, bannerAtTop_, {}});
        banners_[placementId] = slot;
    }
    // Outside the block above, because loadRefusal() takes mutex_ itself.
    auto refusal = loadRefusal(placementId);
    core_.load(Network::Unity, Format::Banner, placementId,
               refusal ? std::optional<std::string>(refusal->second) : std::nullopt,
               [this, placementId, slot, options = std::move(options)](const LoadResult& r) {
                   if (!r.filled()) {
                       if (options.errorCallback) options.errorCallback(r.message);
                       return;
                   }
                   // True when Banner_Show() came before the load finished; otherwise
                   // Banner_Show() reports Shown. The slot number is captured, so a load whose
                   // slot has since been replaced changes nothing on screen.
                   if (core_.screen().setBannerLoaded(slot, true))
                       core_.report(Network::Unity, Format::Banner, Stage::Shown, placementId);
                   if (options.loadCallback) options.loadCallback();
               });
}

void SandboxUnityAds::Banner_Show(const std::string& placementId) {
    // Slot numbers start at 1, so 0 stands for a placement that has no slot.
    int slot = 0;
    {
        std::lock_guard lock(mutex_);
        if (auto it = banners_.find(placementId); it != banners_.end()) slot = it->second;
    }
    core_.report(Network::Unity, Format::Banner, Stage::Show, placementId);
    if (slot && core_.screen().setBannerShown(slot, true))
        core_.report(Network::Unity, Format::Banner, Stage::Shown, placementId);
}

void SandboxUnityAds::Load(const std::string& placementId, std::shared_ptr<unityads::LoadListener> listener) {
    auto refusal = loadRefusal(placementId);
    // The core carries just the refusal's text, so its code travels in the capture. Without a
    // refusal the INTERNAL_ERROR here is a filler that goes unused.
    const LoadError refusedWith = refusal ? refusal->first : LoadError::INTERNAL_ERROR;
    core_.load(Network::Unity, UnityPlacementFormat(placementId), placementId,
               refusal ? std::optional<std::string>(refusal->second) : std::nullopt,
               [this, placementId, listener, refusedWith](const LoadResult& r) {
                   if (!r.filled()) {
                       const LoadError e = r.kind == LoadResult::Kind::Refused ? refusedWith
                                           : r.kind == LoadResult::Kind::NoFill ? LoadError::NO_FILL
                                                                                : LoadError::INTERNAL_ERROR;
                       if (listener) listener->OnUnityAdsFailedToLoad(placementId, e, r.message);
                       return;
                   }
                   {
                       std::lock_guard lock(mutex_);
                       // A count, not a flag: two loads allow two shows. It is raised before the
                       // listener runs, so the listener can call Show() straight away.
                       ++ready_[placementId];
                   }
                   if (listener) listener->OnUnityAdsAdLoaded(placementId);
               });
}

void SandboxUnityAds::Show(const std::string& placementId, std::shared_ptr<unityads::ShowListener> listener) {
    std::optional<std::string> refusal;
    ShowError refusedWith = ShowError::INTERNAL_ERROR;
    {
        std::lock_guard lock(mutex_);
        if (!initialized_) {
            refusedWith = ShowError::NOT_INITIALIZED;
            refusal = "Unity Ads is not initialized";
        } else if (!IsUnityPlacementId(placementId)) {
            refusedWith = ShowError::INVALID_ARGUMENT;
            refusal = "Invalid request: the placement id \"" + placementId.substr(0, 60) + "\" is not a placement";
        } else if (ready_[placementId] == 0) {
            refusedWith = ShowError::NOT_READY;
            refusal = "Placement " + placementId + " is not ready";
        } else {
            // Tested and taken under one lock, so two calls cannot spend the same loaded ad.
            --ready_[placementId];
        }
    }
    // reward stays empty, so a completed ad goes straight to close() with no end card, and the
    // listener learns of it from the COMPLETED state.
    ShowHooks hooks;
    hooks.shown = [placementId, listener] {
        if (listener) listener->OnUnityAdsShowStart(placementId);
    };
    hooks.failed = [placementId, listener, refusedWith](const ShowFailure& why) {
        const ShowError e = why.kind == ShowFailure::Kind::Refused ? refusedWith
                            : why.kind == ShowFailure::Kind::Busy  ? ShowError::ALREADY_SHOWING
                                                                   : ShowError::VIDEO_PLAYER_ERROR;
        if (listener) listener->OnUnityAdsShowFailure(placementId, e, why.message);
    };
    hooks.clicked = [placementId, listener] {
        if (listener) listener->OnUnityAdsShowClick(placementId);
    };
    hooks.closed = [placementId, listener](Viewer ending) {
        const auto state = ending == Viewer::Complete ? unityads::ShowCompletionState::COMPLETED
                           : ending == Viewer::Skip   ? unityads::ShowCompletionState::SKIPPED
                                                      : unityads::ShowCompletionState::UNKNOWN;
        if (listener) listener->OnUnityAdsShowComplete(placementId, state);
    };
    // A refused show goes through the core as well, so its failure reaches the listener on the
    // sandbox thread after the opening delay, not from inside this call.
    core_.show(Network::Unity, UnityPlacementFormat(placementId), placementId, refusal, std::move(hooks));
}

}  // namespace adsandbox
