/*
 * Yields the registered dispatcher only while it exists and is not marked removed; otherwise
 * callers get null and must check.
 */
#include "game/ads/LiveDispatcher.h"

#include <string>

#include "engine/log/LogOnce.h"
#include "game/ads/AdsManager.h"

AdsManager* LiveDispatcher(std::string_view asker) {
    AdsManager* ads = AdsManager::Instance.get();
    if (ads && !ads->removed()) return ads;
    eng::LogOnce::global().warning(std::string(asker) + ": no ad dispatcher in this launch; going on as with ads off");
    return nullptr;
}
