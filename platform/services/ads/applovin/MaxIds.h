#pragma once
// The forms of AppLovin's settings: an SDK key of 86 letters, digits and hyphens, and ad unit ids
// of 16 lower-case hexadecimal characters.
#include <optional>
#include <string>

namespace adsandbox {

bool IsMaxSdkKey(const std::string& key);
bool IsMaxUnitId(const std::string& id);
// Why a load of `unit` with `sdkKey` is refused: nothing when both have the right form.
std::optional<std::string> MaxRefusal(const std::string& sdkKey, const std::string& unit);

}  // namespace adsandbox
