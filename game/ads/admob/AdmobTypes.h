#pragma once
// The values that pass between the AdMob adapter and the AdMob network's library (MobileAds.h):
// errors, paid values, rewards, requests, banner sizes and positions, and the app's state.
#include <string>
#include <vector>

namespace admob {

// Why a load failed or an ad could not open. The codes are the network's own.
struct AdError {
    static constexpr int InternalError = 0;
    static constexpr int InvalidRequest = 1;
    static constexpr int NetworkError = 2;
    static constexpr int NoFill = 3;

    int Code = InternalError;
    std::string Message;

    // The error text the game logs: "Code 3: No fill".
    std::string ToString() const { return "Code " + std::to_string(Code) + ": " + Message; }
};

// What an impression earned: a value in millionths of the currency unit.
struct AdValue {
    long long Value = 0;
    std::string CurrencyCode;
};

// What a rewarded ad grants, as the network reports it.
struct Reward {
    std::string Type;
    double Amount = 0;
};

// A request for an ad: plain, or carrying targeting keywords.
struct AdRequest {
    std::vector<std::string> Keywords;

    static AdRequest Plain() { return {}; }
    static AdRequest WithKeyword(std::string keyword) { return AdRequest{{std::move(keyword)}}; }
};

// A banner's size in density-independent pixels.
struct AdSize {
    static constexpr int FullWidth = -1;   // the whole width of the screen
    int Width = 320;
    int Height = 50;
};

enum class AdPosition { Top, Bottom };

// Whether the app is in front of the player.
enum class AppState { Background, Foreground };

inline const char* AppStateName(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

// What the library hands to the initialisation callback.
struct InitializationStatus {
    std::string Description;
};

}  // namespace admob
