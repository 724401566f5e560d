#pragma once
// The forms of Unity's settings: a game id of 7 decimal digits, and placement ids that are names of
// letters, digits and underscores ("Rewarded_Android").
#include <string>

#include "platform/services/ads/sandbox/AdTraceEvent.h"

namespace adsandbox {

bool IsUnityGameId(const std::string& id);
bool IsUnityPlacementId(const std::string& id);
// The format of a placement, as the network's dashboard would say: a name that starts with
// "Rewarded" is a rewarded placement, one that starts with "Banner" a banner, any other an
// interstitial (the default placement names carry their format).
Format UnityPlacementFormat(const std::string& id);

}  // namespace adsandbox
