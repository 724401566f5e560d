#pragma once
// The form of an AdMob ad unit id: "ca-app-pub-", a 16-digit publisher number, a slash and a
// 10-digit unit number.
#include <optional>
#include <string>

namespace adsandbox {

bool IsAdmobUnitId(const std::string& id);
// Why a load or show of `id` is refused: nothing when the id has the right form.
std::optional<std::string> AdmobUnitRefusal(const std::string& id);

}  // namespace adsandbox
