#pragma once
// What a sandbox AdMob impression earns: a fixed test value.
#include "game/ads/admob/AdmobTypes.h"

namespace adsandbox {

inline admob::AdValue AdmobPaid() { return admob::AdValue{1500, "USD"}; }

}  // namespace adsandbox
