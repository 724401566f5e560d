#pragma once
// The desktop front end's entry point. The SDL layer defines it; a build without SDL gets the
// fallback in DesktopFallback.cpp, which says so and fails.
#include "app/CommandLine.h"

namespace app {

// Runs the game in a window until it is closed; returns the process exit status.
int runDesktop(const Options& options);

}  // namespace app
