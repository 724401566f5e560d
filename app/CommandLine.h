#pragma once
// The game's command line: which front end runs (the desktop window or the headless driver) and
// with what. Every option is one entry of the option table (CommandLine.cpp): its name, the name
// of its value, which front end takes it, its line of --help and how it is stored. Parsing never
// touches the disk; paths are checked by whoever uses them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string contentDir;   // empty: the default content folder (see ContentFolder.h)
    std::string adsFile;      // the sandbox ad networks' behaviour; empty: CONTENT/ads-sandbox.json

    // Desktop
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;       // --window given: it wins over the place kept from the last launch
    bool offline = false;           // report no internet connection (desktop and headless)
    std::string configUrl;          // empty: the content's remote-config.json (desktop and headless)
    std::optional<std::string> pushBroker;   // none: settings.json's "pushBroker" (desktop and headless)
    std::string screenshot;         // draw `frames` frames, write the last as a PNG, exit
    int benchFrames = 0;            // 0: no benchmark run
    std::string drawLists;          // --bench-frames: every measured frame's draw list
    std::string record;             // write the session to this replay file

    std::optional<uint32_t> seed;   // none: each front end's own (see --help)

    // Headless driver
    bool headless = false;
    std::string scene;              // empty: the first scene of the build list
    std::string script;
    std::optional<long> frames;     // also the screenshot's frame count
    std::string prefsDir;           // empty: the user's data folder (headless: a fresh temporary one)
    bool realtime = false;          // pace frames at 60 a second of wall time
    std::string replay;             // a recorded session to play again
    std::string bot;                // a balance-run bot's skill: it plays one run

    bool help = false;
    bool version = false;
};

// One option. A flag has no value name; `apply` then gets an empty text.
struct OptionEntry {
    enum class Scope { Both, Desktop, Headless };
    const char* name;    // "--content"
    const char* alias;   // another spelling ("-h"), or nullptr
    const char* value;   // the value's name in --help ("DIR"), or nullptr for a flag
    Scope scope;         // a Desktop option is refused with --headless, a Headless one without it
    const char* help;    // its one line of --help
    // Stores the value; returns what was wrong with it, or an empty text.
    std::string (*apply)(Options& options, const std::string& value);
};

std::span<const OptionEntry> optionTable();

struct ParseResult {
    bool ok = false;
    Options options;
    std::string error;   // one line, without the program name, when !ok
};

// `args` excludes the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args);
ParseResult parseCommandLine(int argc, char** argv);

// The full --help text, the one-line pointer to it that follows a usage error, and --version.
std::string helpText();
std::string usageLine();
std::string versionText();

}  // namespace app
