#pragma once
// What the desktop front end is started with; the command line (app/) fills it in.
#include <cstdint>
#include <optional>
#include <string>

namespace sdl {

struct DesktopOptions {
    std::string contentDir = "content";
    std::string scene;          // empty: the first scene of the build list
    std::string prefsDir;       // empty: the user's data folder
    int windowWidth = 540;
    int windowHeight = 960;
    bool offline = false;       // report no internet connection
    std::string screenshot;     // draw `screenshotFrames` frames, write the last as a PNG, exit
    long screenshotFrames = 1;
    int benchFrames = 0;        // 0: no benchmark run
    std::optional<uint32_t> seed;   // none: see LaunchSeed
};

}  // namespace sdl
