#pragma once
// What the desktop front end is started with; the command line (app/) fills it in.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {
class World;
}
namespace adsandbox {
class SandboxAds;
}

namespace sdl {

// What a script that drives the screenshot tool can do between frames (app/ runs the headless
// driver's script format with it).
struct ToolDrive {
    eng::World& world;
    std::function<bool()> frame;                     // one frame; false when a scene failed to load
    std::function<bool(const std::string&)> load;    // a scene, now
    std::function<void(bool)> online;                // the internet is reachable from now on, or not
    adsandbox::SandboxAds& ads;
};

struct DesktopOptions {
    std::string contentDir = "content";
    std::string scene;          // empty: the first scene of the build list
    std::string prefsDir;       // empty: the user's data folder (DataFolder)
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;   // the size above wins over the place kept from the last launch
    bool offline = false;       // report no internet connection
    std::string adsFile;        // the sandbox ad networks' behaviour; empty: CONTENT/ads-sandbox.json
    std::string configUrl;      // empty: the content's remote-config.json
    std::optional<std::string> pushBroker;   // none: settings.json's "pushBroker"
    std::string screenshot;     // draw `screenshotFrames` frames, write the last as a PNG, exit
    long screenshotFrames = 1;
    // Runs before the screenshot's frames, once the first scene has loaded: 0 when it ran to its
    // end, 1 when a check failed, 2 on a content error.
    std::function<int(ToolDrive&)> script;
    int benchFrames = 0;        // 0: no benchmark run
    std::string drawLists;      // --bench-frames: what every measured frame drew goes here (bench/floor_sdl)
    std::optional<uint32_t> seed;   // none: see LaunchSeed
    std::string record;         // write the session to this replay file (ReplayRecorder)
};

}  // namespace sdl
