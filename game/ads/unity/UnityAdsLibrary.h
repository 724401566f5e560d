#pragma once
// The Unity network's library, as the Unity adapter uses it. The front end provides it:
// `world.provide<unityads::UnityAdsLibrary>(&library)`. Calls come from the main thread; every
// listener call and banner callback comes on the library's own thread.
//
// Listeners are shared with the library, which keeps them as long as it may still call them. The
// game id must be 7 decimal digits: with another one initialisation fails with INVALID_ARGUMENT
// and so does every load. A placement id must be a name of letters, digits and underscores; an
// empty or malformed one fails its load with INVALID_ARGUMENT and its show with INVALID_ARGUMENT.
// Showing a placement that is not loaded fails with NOT_READY; each load serves one show.
#include <memory>
#include <string>

#include "game/ads/unity/UnityAdsTypes.h"

namespace unityads {

class UnityAdsLibrary {
public:
    virtual ~UnityAdsLibrary() = default;

    virtual void Initialize(const std::string& gameId, bool testMode,
                            std::shared_ptr<InitializationListener> listener) = 0;

    virtual void Banner_SetPosition(BannerPosition position) = 0;
    virtual void Banner_Load(const std::string& placementId, BannerLoadOptions options) = 0;
    virtual void Banner_Show(const std::string& placementId) = 0;

    virtual void Load(const std::string& placementId, std::shared_ptr<LoadListener> listener) = 0;
    virtual void Show(const std::string& placementId, std::shared_ptr<ShowListener> listener) = 0;
};

}  // namespace unityads
