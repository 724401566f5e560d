#pragma once
// The values that pass between the AppLovin adapter and the AppLovin network's library (MaxSdk.h).
#include <string>

namespace applovin {

// What the library knows about the ad an event is about.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;      // "BANNER", "INTER", "REWARDED", "APPOPEN"
    std::string NetworkName;
    double Revenue = 0;        // in dollars; set on the revenue events
};

// Why a load or a display failed. The codes are the network's own.
struct ErrorInfo {
    static constexpr int Unspecified = -1;
    static constexpr int NoFill = 204;
    static constexpr int InvalidRequest = -5001;   // a malformed unit id or SDK key
    static constexpr int NoNetwork = -1009;
    static constexpr int AdNotReady = -24;
    static constexpr int DisplayFailed = -23;

    int Code = Unspecified;
    std::string Message;
};

struct Reward {
    std::string Label;
    int Amount = 0;
};

// What the initialised event passes.
struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

enum class BannerPosition { TopCenter, BottomCenter };

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

}  // namespace applovin
