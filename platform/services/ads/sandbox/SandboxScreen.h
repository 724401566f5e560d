#pragma once
// What the sandbox networks have on the phone's screen: at most one full-screen ad (interstitial,
// rewarded or app-open) and the banners that have loaded and been shown. The desktop draws it and
// the headless driver's viewer acts on it. Any thread: the sandbox thread changes it, the main
// thread reads snapshots.
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ads/sandbox/AdTraceEvent.h"
#include "platform/services/ads/sandbox/SandboxBehaviour.h"

namespace adsandbox {

struct FullScreenView {
    long show = 0;             // which show this is (a new number for every show)
    Network network = Network::AdMob;
    Format format = Format::Interstitial;
    std::string unit;
    double shownAt = 0;        // sandbox time it opened
    double watch = 0;          // seconds until it has been watched (the reward time of a rewarded ad)
    bool rewardReported = false;
    bool ending = false;       // watched; the end card shows until it closes

    // An interstitial's close button works from this many seconds on.
    static constexpr double kInterstitialCloseAfter = 2.0;
    // The count-down shown on the card at sandbox time `now`: whole seconds left to watch.
    int secondsLeft(double now) const;
    // What the close button means at `now`: nothing yet (an interstitial's first 2 s), skip (a
    // rewarded or interstitial ad not yet watched) or complete.
    std::optional<Viewer> closeButton(double now) const;
};

struct BannerSlotView {
    Network network = Network::AdMob;
    std::string unit;
    int widthDp = 320;
    int heightDp = 50;
    bool atTop = false;   // top centre; otherwise bottom centre
    // The colour behind the banner, red, green, blue and alpha from 0 to 1, when the game set one
    // (AppLovin's banner); none: the ad fills the strip alone.
    std::optional<std::array<float, 4>> background;
};

class SandboxScreen {
public:
    std::optional<FullScreenView> fullScreen() const;
    std::vector<BannerSlotView> banners() const;   // the visible ones, oldest first

    // ---- for the sandbox networks
    void putFullScreen(FullScreenView view);
    bool updateFullScreen(long show, bool rewardReported, bool ending);
    bool removeFullScreen(long show);

    int addBanner(BannerSlotView view);
    void removeBanner(int id);
    // Returns whether the banner is now visible and was not before.
    bool setBannerLoaded(int id, bool loaded);
    bool setBannerShown(int id, bool shown);
    void setBannerBackground(int id, std::array<float, 4> rgba);

private:
    struct Slot {
        int id;
        BannerSlotView view;
        bool loaded = false;
        bool shown = false;
    };
    Slot* slot(int id);

    mutable std::mutex mutex_;
    std::optional<FullScreenView> fullScreen_;
    std::vector<Slot> banners_;
    int nextBanner_ = 1;
};

}  // namespace adsandbox
