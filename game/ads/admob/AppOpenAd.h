#pragma once
// A loaded AdMob app-open ad, handed to the load callback of MobileAds::LoadAppOpenAd. An ad
// shows once. Its event is raised on the library's thread.
#include <string>

#include "game/ads/AdEvent.h"
#include "game/ads/admob/AdmobTypes.h"

namespace admob {

class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;

    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::string GetResponseInfo() const = 0;

    AdEvent<> OnAdFullScreenContentClosed;
};

}  // namespace admob
