#pragma once
// How the sandbox networks behave: the behaviour file (content/ads-sandbox.json by default, or the
// front end's --ads FILE). One object per network, one object per format inside it:
//
//   {"AdMob":    {"interstitial": {"fill": true, "latency": 1.0, "show": "ok", "viewer": "complete", "watch": 2},
//                 "rewarded":     {"fill": [false, true], "viewer": "skip"},
//                 "banner": {"fill": 0.8}, "appopen": {"fill": false, "error": "No fill"}},
//    "AppLovin": {"init": "ok", "rewarded": {"reward": "before_close"}},
//    "Unity":    {"init": "fail"}}
//
// Network keys: "init" ("ok" or "fail"), "init_latency" (seconds the start-up takes) and its
// formats: "banner", "interstitial", "rewarded", and "appopen" (AdMob and AppLovin only).
// Format keys:
//   fill     true, false, a probability from 0 to 1 (drawn from the game's seeded random numbers),
//            or a list of them used one load after another, whose last entry repeats
//   latency  seconds a load takes, filled or not
//   error    the error text of a load that does not fill
//   show     "ok" or "fail" (full-screen formats)
//   viewer   what the person watching does: "complete", "skip" or "close" (full-screen formats)
//   watch    seconds until the viewer completes or skips (full-screen formats)
//   reward   "before_close" (the reward is reported when the ad has been watched, a second before
//            it closes), "at_close" (reported as it closes) or "after_close" (reported just after
//            the close, as some networks do); rewarded ads of AdMob and AppLovin
// Anything left out takes its default: everything fills after 1 s, shows, and the viewer watches
// for 3 s and completes. An unknown key or a value of the wrong kind is an error naming the file
// and the key.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ads/sandbox/AdTraceEvent.h"

namespace adsandbox {

enum class Viewer { Complete, Skip, Close };
enum class RewardTiming { BeforeClose, AtClose, AfterClose };

struct FormatBehaviour {
    std::vector<double> fill{1.0};
    double latency = 1.0;
    std::string error = "No fill";
    bool showOk = true;
    Viewer viewer = Viewer::Complete;
    double watch = 3.0;
    RewardTiming reward = RewardTiming::BeforeClose;
};

struct NetworkBehaviour {
    bool initOk = true;
    double initLatency = 1.0;
    std::array<FormatBehaviour, 4> formats;   // by Format

    const FormatBehaviour& format(Format f) const { return formats[static_cast<size_t>(f)]; }
};

class SandboxBehaviour {
public:
    static constexpr const char* DefaultFileName = "ads-sandbox.json";

    // Every network at its defaults.
    SandboxBehaviour() = default;

    // On a missing or malformed file, returns nothing and `error` holds one line naming the file
    // and the key.
    static std::optional<SandboxBehaviour> Read(const std::filesystem::path& file, std::string& error);
    // `display` names the text's file in the error line.
    static std::optional<SandboxBehaviour> Parse(const std::string& text, const std::string& display,
                                                 std::string& error);

    const NetworkBehaviour& network(Network n) const { return networks_[static_cast<size_t>(n)]; }
    NetworkBehaviour& network(Network n) { return networks_[static_cast<size_t>(n)]; }

private:
    std::array<NetworkBehaviour, 3> networks_;
};

}  // namespace adsandbox
