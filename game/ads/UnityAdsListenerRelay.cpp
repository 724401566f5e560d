/*
 * Carries the Unity library's listener calls over to the adapter. Each override hands relay_.To a
 * lambda with no captures, which names the adapter method to run, and at once calls what To
 * returns with the event's own arguments. The adapter reaches the lambda only as its UnityAds&
 * parameter, so no override here holds or tests an adapter pointer.
 */
#include "game/ads/UnityAdsListenerRelay.h"

#include "game/ads/UnityAds.h"

using unityads::LoadError;
using unityads::ShowCompletionState;
using unityads::ShowError;

void UnityAdsListenerRelay::OnInitializationComplete() {
    // The event has no arguments, so the type list is empty; the last pair of brackets is the call
    // that sends it.
    relay_.To<>([](UnityAds& u) { u.OnInitializationComplete(); })();
}

void UnityAdsListenerRelay::OnInitializationFailed(unityads::InitializationError error, const std::string& message) {
    // The listed types are the event's parameters in order and must match the lambda's parameters
    // after UnityAds&.
    relay_.To<unityads::InitializationError, std::string>(
        [](UnityAds& u, unityads::InitializationError e, const std::string& m) { u.OnInitializationFailed(e, m); })(
        error, message);
}

void UnityAdsListenerRelay::OnUnityAdsAdLoaded(const std::string& placementId) {
    relay_.To<std::string>([](UnityAds& u, const std::string& p) { u.OnUnityAdsAdLoaded(p); })(placementId);
}

void UnityAdsListenerRelay::OnUnityAdsFailedToLoad(const std::string& placementId, LoadError error,
                                                   const std::string& message) {
    // Placement id, error and message keep one order in the type list, the lambda and the final
    // call.
    relay_.To<std::string, LoadError, std::string>([](UnityAds& u, const std::string& p, LoadError e, const std::string& m) {
        u.OnUnityAdsFailedToLoad(p, e, m);
    })(placementId, error, message);
}

void UnityAdsListenerRelay::OnUnityAdsShowFailure(const std::string& placementId, ShowError error,
                                                  const std::string& message) {
    relay_.To<std::string, ShowError, std::string>([](UnityAds& u, const std::string& p, ShowError e, const std::string& m) {
        u.OnUnityAdsShowFailure(p, e, m);
    })(placementId, error, message);
}

void UnityAdsListenerRelay::OnUnityAdsShowStart(const std::string& placementId) {
    relay_.To<std::string>([](UnityAds& u, const std::string& p) { u.OnUnityAdsShowStart(p); })(placementId);
}

void UnityAdsListenerRelay::OnUnityAdsShowClick(const std::string& placementId) {
    relay_.To<std::string>([](UnityAds& u, const std::string& p) { u.OnUnityAdsShowClick(p); })(placementId);
}

void UnityAdsListenerRelay::OnUnityAdsShowComplete(const std::string& placementId, ShowCompletionState state) {
    relay_.To<std::string, ShowCompletionState>(
        [](UnityAds& u, const std::string& p, ShowCompletionState s) { u.OnUnityAdsShowComplete(p, s); })(placementId, state);
}
