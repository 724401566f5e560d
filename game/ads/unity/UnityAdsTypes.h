#pragma once
// The values and listener roles that pass between the Unity adapter and the Unity network's
// library (UnityAdsLibrary.h). The library calls its listeners on its own thread.
#include <functional>
#include <string>

namespace unityads {

enum class InitializationError { INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class LoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class ShowError {
    NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, INVALID_ARGUMENT, NO_CONNECTION, ALREADY_SHOWING, INTERNAL_ERROR
};
// How a shown ad ended: watched to the end, left before it, or not known.
enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };

const char* ErrorName(InitializationError e);
const char* ErrorName(LoadError e);
const char* ErrorName(ShowError e);

enum class BannerPosition { TOP_CENTER, BOTTOM_CENTER };

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnUnityAdsFailedToLoad(const std::string& placementId, LoadError error,
                                        const std::string& message) = 0;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void OnUnityAdsShowFailure(const std::string& placementId, ShowError error,
                                       const std::string& message) = 0;
    virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// The two callbacks of a banner load.
struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(std::string message)> errorCallback;
};

}  // namespace unityads
