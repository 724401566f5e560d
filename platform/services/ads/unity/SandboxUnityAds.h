#pragma once
// The sandbox Unity library: initialises by the behaviour file ("init"), then loads and shows test
// ads. Each load of a placement serves one show; a placement that is not loaded fails to show.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "game/ads/unity/UnityAdsLibrary.h"
#include "platform/services/ads/sandbox/SandboxCore.h"

namespace adsandbox {

class SandboxUnityAds : public unityads::UnityAdsLibrary {
public:
    explicit SandboxUnityAds(SandboxCore& core) : core_(core) {}

    void Initialize(const std::string& gameId, bool testMode,
                    std::shared_ptr<unityads::InitializationListener> listener) override;
    void Banner_SetPosition(unityads::BannerPosition position) override;
    void Banner_Load(const std::string& placementId, unityads::BannerLoadOptions options) override;
    void Banner_Show(const std::string& placementId) override;
    void Load(const std::string& placementId, std::shared_ptr<unityads::LoadListener> listener) override;
    void Show(const std::string& placementId, std::shared_ptr<unityads::ShowListener> listener) override;

    bool testMode() const;

private:
    // Why a load of `placement` is refused, and with which error; nothing when it may load.
    std::optional<std::pair<unityads::LoadError, std::string>> loadRefusal(const std::string& placement) const;

    SandboxCore& core_;
    mutable std::mutex mutex_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    bool bannerAtTop_ = false;
    std::map<std::string, int> ready_;     // placement -> loaded ads not yet shown
    std::map<std::string, int> banners_;   // placement -> the screen's slot
};

}  // namespace adsandbox
