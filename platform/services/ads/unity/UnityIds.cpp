/*
 * Checks the form of Unity ids and derives an ad format from a placement name, by the text alone.
 */
#include "platform/services/ads/unity/UnityIds.h"

#include <algorithm>
#include <cctype>

namespace adsandbox {

bool IsUnityGameId(const std::string& id) {
    return id.size() == 7 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsUnityPlacementId(const std::string& id) {
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

Format UnityPlacementFormat(const std::string& id) {
    // rfind from position 0 can match only at the start, so "MyBanner" is an interstitial.
    if (id.rfind("Rewarded", 0) == 0) return Format::Rewarded;
    if (id.rfind("Banner", 0) == 0) return Format::Banner;
    return Format::Interstitial;
}

}  // namespace adsandbox
