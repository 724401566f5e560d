#pragma once
// The desktop front end's entry point: it maps the command line onto the desktop's own options, or,
// in a build without SDL, says there is no desktop and fails (DesktopEntry.cpp).
#include "app/CommandLine.h"

namespace app {

// Runs the game in a window until it is closed; returns the process exit status.
int runDesktop(const Options& options);

}  // namespace app
