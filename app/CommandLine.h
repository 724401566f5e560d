#pragma once
// The game's command line: which front end runs (the desktop window or the headless driver) and
// with what. Parsing never touches the disk; paths are checked by whoever uses them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string contentDir;   // empty: the default content folder (see defaultContentDir)

    // Desktop
    int windowWidth = 540;
    int windowHeight = 960;
    bool offline = false;           // report no internet connection (desktop and headless)
    std::string screenshot;         // draw `frames` frames, write the last as a PNG, exit
    int benchFrames = 0;            // 0: no benchmark run

    std::optional<uint32_t> seed;   // none: each front end's own (see --help)

    // Headless driver
    bool headless = false;
    std::string scene;              // empty: the first scene of the build list
    std::string script;
    std::optional<long> frames;     // also the screenshot's frame count
    std::string prefsDir;           // empty: a fresh temporary folder

    bool help = false;
};

struct ParseResult {
    bool ok = false;
    Options options;
    std::string error;   // one line, without the program name, when !ok
};

// `args` excludes the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args);
ParseResult parseCommandLine(int argc, char** argv);

// The full --help text and the one-line pointer to it that follows a usage error.
std::string helpText();
std::string usageLine();

// The source tree's content folder when it exists, else ./content.
std::string defaultContentDir();

}  // namespace app
