#pragma once
// The Unity adapter's three listener roles as the library sees them. The library calls a listener
// on its own thread and keeps it as long as it may call it, so the adapter hands it this relay,
// which it shares, rather than itself: each call goes on to the adapter's method of the same name
// on the main thread, and to nothing once the adapter has gone.
#include "game/ads/MainThreadRelay.h"
#include "game/ads/unity/UnityAdsTypes.h"

class UnityAds;

class UnityAdsListenerRelay : public unityads::InitializationListener,
                              public unityads::LoadListener,
                              public unityads::ShowListener {
public:
    explicit UnityAdsListenerRelay(UnityAds* adapter) : relay_(adapter) {}

    void OnInitializationComplete() override;
    void OnInitializationFailed(unityads::InitializationError error, const std::string& message) override;
    void OnUnityAdsAdLoaded(const std::string& placementId) override;
    void OnUnityAdsFailedToLoad(const std::string& placementId, unityads::LoadError error,
                                const std::string& message) override;
    void OnUnityAdsShowFailure(const std::string& placementId, unityads::ShowError error,
                               const std::string& message) override;
    void OnUnityAdsShowStart(const std::string& placementId) override;
    void OnUnityAdsShowClick(const std::string& placementId) override;
    void OnUnityAdsShowComplete(const std::string& placementId, unityads::ShowCompletionState state) override;

private:
    MainThreadRelay<UnityAds> relay_;
};
