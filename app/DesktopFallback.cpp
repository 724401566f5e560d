// Without SDL there is no window to open: only the headless driver runs.
#ifndef SKYVOLT_HAVE_SDL
#include <cstdio>

#include "app/DesktopEntry.h"

namespace app {

int runDesktop(const Options&) {
    std::fprintf(stderr, "skyvolt: built without the desktop front end (use --headless)\n");
    return 2;
}

}  // namespace app
#endif
