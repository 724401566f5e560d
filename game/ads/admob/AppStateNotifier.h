#pragma once
// The AdMob library's app-state notifier: says when the app goes to the background and comes back
// to the foreground. The AppLovin adapter listens to it as well. Raised on the library's thread.
#include "game/ads/AdEvent.h"
#include "game/ads/admob/AdmobTypes.h"

namespace admob {

class AppStateNotifier {
public:
    virtual ~AppStateNotifier() = default;
    AdEvent<AppState> AppStateChanged;
};

}  // namespace admob
