/*
 * Gives each error enumerator its own name as text, with the overload chosen by the enum's type.
 * The results are string literals, so they stay valid for the whole run and must not be freed.
 */
#include "game/ads/unity/UnityAdsTypes.h"

namespace unityads {

const char* ErrorName(InitializationError e) {
    switch (e) {
        case InitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case InitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case InitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value that is no enumerator, such as 3 cast to InitializationError, whose
    // enumerators run from 0 to 2.
    return "INTERNAL_ERROR";
}

const char* ErrorName(LoadError e) {
    switch (e) {
        case LoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
        case LoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case LoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case LoadError::NO_FILL: return "NO_FILL";
        case LoadError::TIMEOUT: return "TIMEOUT";
    }
    // LoadError runs from 0 to 4, so a cast 5 ends here.
    return "INTERNAL_ERROR";
}

const char* ErrorName(ShowError e) {
    switch (e) {
        case ShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case ShowError::NOT_READY: return "NOT_READY";
        case ShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
        case ShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case ShowError::NO_CONNECTION: return "NO_CONNECTION";
        case ShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
        case ShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    }
    // ShowError runs from 0 to 6, so a cast 7 ends here.
    return "INTERNAL_ERROR";
}

}  // namespace unityads
