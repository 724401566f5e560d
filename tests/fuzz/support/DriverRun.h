#pragma once
// One run of the headless driver inside a fuzz target, with the game's own content, a script and
// a fuzzed file of the target's choosing, in a temporary folder of its own; what the driver says
// is kept, not printed.
#include <memory>
#include <string>
#include <string_view>

#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/TempFolder.h"

namespace fuzz {

class DriverRun {
public:
    struct Result {
        int status = 0;
        std::string out;   // the trace
        std::string err;   // the driver's error line, if any
    };

    // A launch that asks for ads: the loading screen fetches the configuration, the home screen
    // shows its banner and its shop a rewarded ad, and the app goes to the background and back
    // (an app-open ad).
    static constexpr const char* kLaunchWithAds =
        "frames 12\n"
        "load 2.Home\n"
        "frames 5\n"
        "button Show\n"
        "frames 1\n"
        "button ShowAdToUnlock under 2\n"
        "seconds 6\n"
        "background\n"
        "frames 2\n"
        "foreground\n"
        "seconds 2\n";

    DriverRun();

    // Writes `bytes` to a file of the folder and returns its path.
    std::string put(const std::string& name, std::string_view bytes) const;
    // Runs `script` with the given options (content, prefs folder and script are filled in).
    Result run(headless::HeadlessOptions options, const std::string& script) const;

private:
    std::unique_ptr<headless::TempFolder> temp_;
};

}  // namespace fuzz
