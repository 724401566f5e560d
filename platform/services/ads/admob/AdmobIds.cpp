/*
 * Checks the form of an ad unit id and words the refusal for a bad one.
 */
#include "platform/services/ads/admob/AdmobIds.h"

#include <algorithm>
#include <cctype>

namespace adsandbox {

namespace {
// The unsigned char parameter matters: std::isdigit is undefined for negative values.
bool digits(const std::string& s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    return std::all_of(s.begin() + from, s.begin() + from + count,
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}
}  // namespace

// The length, 11 + 16 + 1 + 10 = 38, is tested first, so the slash at index 27 can be read without
// a bounds check.
bool IsAdmobUnitId(const std::string& id) {
    const std::string prefix = "ca-app-pub-";
    return id.size() == prefix.size() + 16 + 1 + 10 && id.compare(0, prefix.size(), prefix) == 0 &&
           digits(id, prefix.size(), 16) && id[prefix.size() + 16] == '/' && digits(id, prefix.size() + 17, 10);
}

std::optional<std::string> AdmobUnitRefusal(const std::string& id) {
    if (IsAdmobUnitId(id)) return std::nullopt;
    // Quotes at most 60 characters, so a very long id cannot swell the message.
    return "Invalid request: the ad unit id \"" + id.substr(0, 60) +
           "\" is not of the form ca-app-pub-<16 digits>/<10 digits>";
}

}  // namespace adsandbox
