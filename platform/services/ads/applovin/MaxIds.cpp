/*
 * Checks the form of AppLovin keys and unit ids by length and character set, without asking
 * whether they exist.
 */
#include "platform/services/ads/applovin/MaxIds.h"

#include <algorithm>
#include <cctype>

namespace adsandbox {

bool IsMaxSdkKey(const std::string& key) {
    return key.size() == 86 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

bool IsMaxUnitId(const std::string& id) {
    // Upper-case A to F fails here.
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

// The key is checked first, so when both are malformed the message names the key. A quoted unit id
// is cut to 60 characters.
std::optional<std::string> MaxRefusal(const std::string& sdkKey, const std::string& unit) {
    if (!IsMaxSdkKey(sdkKey)) return "Invalid request: the SDK key is not 86 letters, digits and hyphens";
    if (!IsMaxUnitId(unit))
        return "Invalid request: the ad unit id \"" + unit.substr(0, 60) + "\" is not 16 lower-case hexadecimal characters";
    return std::nullopt;
}

}  // namespace adsandbox
