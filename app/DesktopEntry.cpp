// The desktop front end, or, in a build without SDL, the word that there is none.
#include "app/DesktopEntry.h"

#include <cstdio>

#ifdef SKYVOLT_HAVE_SDL
#include "platform/sdl/DesktopApp.h"
#endif

namespace app {

#ifdef SKYVOLT_HAVE_SDL
int runDesktop(const Options& options) {
    sdl::DesktopOptions d;
    d.contentDir = options.contentDir;
    d.scene = options.scene;
    d.prefsDir = options.prefsDir;
    d.windowWidth = options.windowWidth;
    d.windowHeight = options.windowHeight;
    d.offline = options.offline;
    d.screenshot = options.screenshot;
    d.screenshotFrames = options.frames.value_or(1);
    d.benchFrames = options.benchFrames;
    d.seed = options.seed;
    return sdl::DesktopApp(std::move(d)).run();
}
#else
int runDesktop(const Options&) {
    std::fprintf(stderr, "skyvolt: built without the desktop front end (use --headless)\n");
    return 2;
}
#endif

}  // namespace app
