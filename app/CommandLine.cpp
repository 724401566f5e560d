#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <set>

#include "platform/headless/RunLength.h"

namespace app {

namespace {

// Options that take a value, and the flags that do not.
const std::set<std::string, std::less<>> kValued = {"--content", "--scene",  "--seed",       "--script",
                                                    "--frames",  "--prefs",  "--window",     "--screenshot",
                                                    "--bench-frames"};
const std::set<std::string, std::less<>> kFlags = {"--headless", "--offline", "--help", "-h"};

template <class N>
bool parseWhole(const std::string& text, N& out) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// A whole number of frames beyond the longest run (however many digits it has).
bool tooManyFrames(const std::string& text) {
    long n = 0;
    return headless::RunLength::looksWhole(text) && text.front() != '-' &&
           (!parseWhole(text, n) || n > headless::RunLength::kMaxFrames);
}

bool parseWindow(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h)) return false;
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

ParseResult failure(std::string why) {
    ParseResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (!kValued.count(name) && !kFlags.count(name)) {
            if (name.rfind("-", 0) == 0) return failure("unknown option " + name);
            return failure("unexpected argument " + inQuotes(name));
        }
        if (!seen.insert(name).second) return failure(name + " given twice");
        if (kFlags.count(name)) {
            if (hasValue) return failure(name + " takes no value");
            if (name == "--headless") o.headless = true;
            else if (name == "--offline") o.offline = true;
            else o.help = true;
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) return failure(name + " needs a value");
            value = args[++i];
        }
        if (value.empty()) return failure(name + " needs a value");

        if (name == "--content") o.contentDir = value;
        else if (name == "--scene") o.scene = value;
        else if (name == "--script") o.script = value;
        else if (name == "--prefs") o.prefsDir = value;
        else if (name == "--screenshot") o.screenshot = value;
        else if (name == "--seed") {
            uint32_t s = 0;
            if (!parseWhole(value, s)) return failure("--seed: expected a whole number from 0 to 4294967295, got " + inQuotes(value));
            o.seed = s;
        } else if (name == "--frames") {
            long n = 0;
            if (tooManyFrames(value)) return failure("--frames: " + headless::RunLength::tooManyFrames(value));
            if (!parseWhole(value, n)) return failure("--frames: expected a whole number of frames, got " + inQuotes(value));
            o.frames = n;
        } else if (name == "--bench-frames") {
            if (tooManyFrames(value)) return failure("--bench-frames: " + headless::RunLength::tooManyFrames(value));
            if (!parseWhole(value, o.benchFrames) || o.benchFrames < 1)
                return failure("--bench-frames: expected a whole number of frames above 0, got " + inQuotes(value));
        } else if (name == "--window") {
            if (!parseWindow(value, o.windowWidth, o.windowHeight))
                return failure("--window: expected WIDTHxHEIGHT such as 540x960, got " + inQuotes(value));
        }
    }
    if (o.help) {
        ParseResult r;
        r.ok = true;
        r.options = o;
        return r;
    }

    // Options that belong to one front end only.
    for (const char* opt : {"--seed", "--script"})
        if (seen.count(opt) && !o.headless) return failure(std::string(opt) + " needs --headless");
    for (const char* opt : {"--window", "--screenshot", "--bench-frames"})
        if (seen.count(opt) && o.headless) return failure(std::string(opt) + " cannot be used with --headless");
    if (o.frames && !o.headless && o.screenshot.empty()) return failure("--frames needs --headless or --screenshot");
    if (o.frames && !o.script.empty()) return failure("--frames cannot be combined with --script (use a frames command)");
    if (o.frames && !o.screenshot.empty() && *o.frames < 1) return failure("--frames: a screenshot needs at least 1 frame");
    if (!o.screenshot.empty() && o.benchFrames > 0) return failure("--screenshot cannot be combined with --bench-frames");

    ParseResult r;
    r.ok = true;
    r.options = std::move(o);
    return r;
}

ParseResult parseCommandLine(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

std::string usageLine() { return "usage: skyvolt [options]; see skyvolt --help"; }

std::string helpText() {
    return R"(Skyvolt: climb the shaft, tap to leap across.

usage: skyvolt [--content DIR] [--window WxH] [--offline] [--scene NAME] [--prefs DIR]
               [--screenshot FILE [--frames N]] [--bench-frames N]
       skyvolt --headless [--content DIR] [--scene NAME] [--seed N]
               [--script FILE | --frames N] [--prefs DIR] [--offline]

  --content DIR       the content folder (default: the source tree's content/, else ./content)
  --window WxH        the window size (default 540x960)
  --offline           report no internet connection
  --scene NAME        the scene to start in (default: the first of the build list)
  --prefs DIR         keep the stored settings in DIR/prefs.json (desktop default: the user's data folder)
  --screenshot FILE   draw N frames (default 1), write the last as a PNG and exit
  --bench-frames N    play N frames with vsync off and print frame times
  --headless          run without a window at 60 frames of 1/60 s each, printing a JSON trace
    --seed N          the seed of the game's random numbers (default 1)
    --script FILE     the commands to run (see platform/headless/README.md)
    --frames N        with no script: run N frames
  (a frame count is at most 51840000: ten days of game time at 60 frames a second)
    (headless, --prefs defaults to a fresh temporary folder)
  --help, -h          this text

Exit status: 0 done, 1 a scripted check failed, 2 a usage or content error.
)";
}

std::string defaultContentDir() {
    std::error_code ec;
#ifdef SKYVOLT_SOURCE_DIR
    std::filesystem::path source = std::filesystem::path(SKYVOLT_SOURCE_DIR) / "content";
    if (std::filesystem::is_directory(source, ec)) return source.string();
#endif
    return "content";
}

}  // namespace app
