/*
 * Turns the argument list into either a filled Options or a one-line error, driven by one static
 * table. parseCommandLine looks each word up with findOption, lets the entry's apply check and
 * store the value, and stops at the first error. Rules about combinations are checked only once
 * the whole list is read, so they do not depend on the order of the words. helpText walks the same
 * table, so the help text and the parser cannot disagree on names or scopes.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "app/NearestName.h"
#include "engine/time/RunLength.h"

namespace app {

namespace {

using Scope = OptionEntry::Scope;

// Succeeds only when from_chars uses up the whole text and the number fits N, so "12x" and an
// overflowing number both fail. A failed call can still have written to out ("12x" leaves 12
// there), so callers must not use it then.
template <class N>
bool parseWhole(const std::string& text, N& out) {
    // from_chars would read a leading minus into a signed N. Refusing signs here means that
    // whatever is accepted is zero or more.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// A whole number of frames beyond the longest run (however many digits it has).
bool tooManyFrames(const std::string& text) {
    long n = 0;
    // Digits that overflow long make parseWhole fail, and that failure counts as too many here. An
    // endless number is thus reported as over the limit, not as something that is no number.
    return eng::RunLength::looksWhole(text) && text.front() != '-' &&
           (!parseWhole(text, n) || n > eng::RunLength::kMaxFrames);
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height, which parseWhole refuses. The width may already be written when the result is false.
bool parseWindow(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h)) return false;
    // Both ends of the range are allowed. Zero gets through parseWhole, so it has to be caught
    // here.
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

// Every option, in the order --help lists them within their front end. Adding an option is adding
// an entry here (and its field in Options).
const OptionEntry kOptions[] = {
    {"--content", nullptr, "DIR", Scope::Both,
     "the content folder (default: the installed one, or the source tree's)",
     [](Options& o, const std::string& v) { o.contentDir = v; return std::string(); }},
    {"--scene", nullptr, "NAME", Scope::Both, "the scene to start in (default: the first of the build list)",
     [](Options& o, const std::string& v) { o.scene = v; return std::string(); }},
    {"--prefs", nullptr, "DIR", Scope::Both,
     "the settings' folder (default: the user's data folder; headless: a new one)",
     [](Options& o, const std::string& v) { o.prefsDir = v; return std::string(); }},
    {"--offline", nullptr, nullptr, Scope::Both, "report no internet connection",
     [](Options& o, const std::string&) { o.offline = true; return std::string(); }},
    {"--frames", nullptr, "N", Scope::Both, "run N frames with no script, or draw N for --screenshot (N at most 51840000)",
     [](Options& o, const std::string& v) {
         long n = 0;
         // Asked before parseWhole so that a number too long for long gets the message about the
         // limit instead of the one about whole numbers.
         if (tooManyFrames(v)) return "--frames: " + eng::RunLength::tooManyFrames(v);
         if (!parseWhole(v, n)) return "--frames: expected a whole number of frames, got " + inQuotes(v);
         // Zero is stored as a given value. It is refused later only when a screenshot is asked
         // for.
         o.frames = n;
         return std::string();
     }},
    {"--config", nullptr, "URL", Scope::Both,
     "remote configuration from http://, https:// or file:// (default: remote-config.json)",
     [](Options& o, const std::string& v) { o.configUrl = v; return std::string(); }},
    {"--push", nullptr, "URL", Scope::Both, "the push broker, mqtt://HOST:PORT or mqtts:// (default: settings.json's)",
     [](Options& o, const std::string& v) { o.pushBroker = v; return std::string(); }},
    {"--ads", nullptr, "FILE", Scope::Both, "how the sandbox ad networks behave (default: ads-sandbox.json)",
     [](Options& o, const std::string& v) { o.adsFile = v; return std::string(); }},
    {"--script", nullptr, "FILE", Scope::Both,
     "commands to run, headless or before a --screenshot (platform/headless/README.md)",
     [](Options& o, const std::string& v) { o.script = v; return std::string(); }},
    {"--help", "-h", nullptr, Scope::Both, "this text",
     [](Options& o, const std::string&) { o.help = true; return std::string(); }},
    {"--version", nullptr, nullptr, Scope::Both, "the program's name and version",
     [](Options& o, const std::string&) { o.version = true; return std::string(); }},

    {"--window", nullptr, "WxH", Scope::Desktop, "the window's size (default: as it was left, first 540x960)",
     [](Options& o, const std::string& v) {
         // Writes straight into the options even when the text is bad. That does no harm, because
         // an error makes the parser return fresh options.
         if (!parseWindow(v, o.windowWidth, o.windowHeight))
             return "--window: expected WIDTHxHEIGHT such as 540x960, got " + inQuotes(v);
         // Lets the front end tell a typed 540x960 from the same numbers standing as defaults.
         o.windowGiven = true;
         return std::string();
     }},
    {"--screenshot", nullptr, "FILE", Scope::Desktop, "draw --frames frames (default 1), write the last as a PNG, exit",
     [](Options& o, const std::string& v) { o.screenshot = v; return std::string(); }},
    {"--record", nullptr, "FILE", Scope::Desktop,
     "write the session to FILE, a replay that --headless --replay plays again",
     [](Options& o, const std::string& v) { o.record = v; return std::string(); }},
    {"--bench-frames", nullptr, "N", Scope::Desktop, "play N frames with vsync off and print frame times",
     [](Options& o, const std::string& v) {
         if (tooManyFrames(v)) return "--bench-frames: " + eng::RunLength::tooManyFrames(v);
         // Zero must be refused because benchFrames == 0 stands for no benchmark run, which the
         // checks on combinations rely on.
         if (!parseWhole(v, o.benchFrames) || o.benchFrames < 1)
             return "--bench-frames: expected a whole number of frames above 0, got " + inQuotes(v);
         return std::string();
     }},

    {"--draw-lists", nullptr, "FILE", Scope::Desktop,
     "with --bench-frames, write what each measured frame drew (bench/floor_sdl)",
     [](Options& o, const std::string& v) { o.drawLists = v; return std::string(); }},

    {"--headless", nullptr, nullptr, Scope::Headless, "no window: 60 frames of 1/60 s a second, a JSON trace on stdout",
     [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
    {"--seed", nullptr, "N", Scope::Both,
     "the random numbers' seed (window: a new one each launch, logged; tools, headless: 1)",
     [](Options& o, const std::string& v) {
         uint32_t s = 0;
         // Parsing as uint32_t makes 4294967296 an error instead of wrapping it to 0. Seed 0 is a
         // real seed, distinct from none given.
         if (!parseWhole(v, s)) return "--seed: expected a whole number from 0 to 4294967295, got " + inQuotes(v);
         o.seed = s;
         return std::string();
     }},
    {"--realtime", nullptr, nullptr, Scope::Headless, "pace the frames at 60 a second of wall time",
     [](Options& o, const std::string&) { o.realtime = true; return std::string(); }},
    {"--replay", nullptr, "FILE", Scope::Headless,
     "replay a session recorded with --record (it brings its seed, scene and settings)",
     [](Options& o, const std::string& v) { o.replay = v; return std::string(); }},
    {"--bot", nullptr, "SKILL", Scope::Headless,
     "a bot plays one run: low, medium, high or REACTION/MISS (tools/balance runs many)",
     [](Options& o, const std::string& v) { o.bot = v; return std::string(); }},
};

// Matches the name or the alias exactly; abbreviations are not accepted. The result points into
// the static table, so two spellings of one option give the same pointer.
const OptionEntry* findOption(const std::string& name) {
    for (const OptionEntry& o : kOptions)
        if (name == o.name || (o.alias && name == o.alias)) return &o;
    return nullptr;
}

// " (did you mean --frames?)" when a known name is close to `word`.
std::string suggestion(const std::string& word) {
    // The views refer to the table's string literals, so they stay valid for the whole call.
    std::vector<std::string_view> names;
    for (const OptionEntry& o : kOptions) {
        names.emplace_back(o.name);
        if (o.alias) names.emplace_back(o.alias);
    }
    std::string near = nearestName(word, names);
    // Begins with its own separator so that callers can append it as it is: "unknown option
    // --frame; did you mean --frames?".
    return near.empty() ? std::string() : "; did you mean " + near + "?";
}

// Leaves ok false and the options at their defaults, so nothing stored before the error reaches
// the caller.
ParseResult failure(std::string why) {
    ParseResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

std::span<const OptionEntry> optionTable() { return kOptions; }

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    // Holds table entries, not the words typed, so "-h --help" counts as the same option given
    // twice.
    std::set<const OptionEntry*> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // Only words with two dashes are split, and only at the first equals sign: "--scene=a=b"
        // gives the value "a=b". "-h=1" stays whole and ends up as an unknown option.
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        const OptionEntry* entry = findOption(name);
        if (!entry) {
            if (name.rfind("-", 0) == 0) return failure("unknown option " + name + suggestion(name));
            // Words without dashes get a hint too, since nearestName ignores leading dashes:
            // "frames" suggests --frames.
            return failure("unexpected argument " + inQuotes(name) + suggestion(name));
        }
        if (!seen.insert(entry).second) return failure(std::string(entry->name) + " given twice");
        if (!entry->value) {
            // hasValue is set by the equals sign alone, so "--offline=" is refused as well.
            if (hasValue) return failure(std::string(entry->name) + " takes no value");
        } else {
            if (!hasValue) {
                if (i + 1 >= args.size()) return failure(std::string(entry->name) + " needs a value");
                // Takes the next word whatever it looks like and steps the loop past it: "--scene
                // --offline" starts the scene named "--offline".
                value = args[++i];
            }
            // Covers "--scene=" as well as an empty next word. The checks below depend on this,
            // because they read an empty field as an option that was not given.
            if (value.empty()) return failure(std::string(entry->name) + " needs a value");
        }
        if (std::string why = entry->apply(o, value); !why.empty()) return failure(why);
    }
    // Returns before the checks on combinations, so "--help --realtime" works without --headless.
    // Errors found in the loop still win: "--help --bogus" fails.
    if (o.help || o.version) {
        ParseResult r;
        r.ok = true;
        r.options = o;
        return r;
    }

    // Options that belong to one front end only.
    for (const OptionEntry* entry : seen) {
        // Has to wait for the end of the loop, as --headless may follow the option that needs it.
        // The set is ordered by address, which is table order, so of several misfits the one
        // listed first in the table is reported.
        if (entry->scope == Scope::Headless && !o.headless && entry != findOption("--headless"))
            return failure(std::string(entry->name) + " needs --headless");
        if (entry->scope == Scope::Desktop && o.headless)
            return failure(std::string(entry->name) + " cannot be used with --headless");
    }
    // Tests whether a count was given, not its size, so "--frames 0" in a window is refused here
    // too.
    if (o.frames && !o.headless && o.screenshot.empty()) return failure("--frames needs --headless or --screenshot");
    if (!o.script.empty() && !o.headless && o.screenshot.empty())
        return failure("--script needs --headless or --screenshot");
    // Applies to headless runs only; a screenshot may take both a script and a frame count.
    if (o.frames && !o.script.empty() && o.headless)
        return failure("--frames cannot be combined with --script (use a frames command)");
    if (o.frames && !o.screenshot.empty() && *o.frames < 1) return failure("--frames: a screenshot needs at least 1 frame");
    if (!o.screenshot.empty() && o.benchFrames > 0) return failure("--screenshot cannot be combined with --bench-frames");
    if (!o.drawLists.empty() && o.benchFrames == 0) return failure("--draw-lists needs --bench-frames");
    if (!o.record.empty() && (!o.screenshot.empty() || o.benchFrames > 0))
        return failure("--record records a session played in the window, not --screenshot or --bench-frames");
    // A replay brings everything that decides how the session goes; an option that would change
    // it is refused rather than quietly ignored.
    if (!o.replay.empty())
        for (const char* other : {"--script", "--frames", "--seed", "--scene", "--offline", "--ads", "--config", "--push",
                                  "--bot"})
            if (seen.count(findOption(other)))
                return failure(std::string(other) + " cannot be combined with --replay, which brings its own");
    if (!o.bot.empty() && !o.script.empty()) return failure("--script cannot be combined with --bot");

    ParseResult r;
    r.ok = true;
    r.options = std::move(o);
    return r;
}

ParseResult parseCommandLine(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts after the program name. With no further words the list is empty and parses to the
    // defaults.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

std::string usageLine() { return "usage: skyvolt [options]; see skyvolt --help"; }

std::string versionText() { return std::string("skyvolt ") + SKYVOLT_VERSION + "\n"; }

std::string helpText() {
    auto label = [](const OptionEntry& o) {
        std::string s = o.name;
        if (o.alias) s += std::string(", ") + o.alias;
        if (o.value) s += std::string(" ") + o.value;
        return s;
    };
    // The width is taken over the whole table, not per group, so the descriptions line up across
    // all three sections.
    size_t width = 0;
    for (const OptionEntry& o : kOptions) width = std::max(width, label(o).size());

    std::string text = "Skyvolt " SKYVOLT_VERSION ": climb the shaft, tap to leap across.\n\n"
                       "usage: skyvolt [OPTION]...              the game in a window\n"
                       "       skyvolt --headless [OPTION]...   no window: a run for tests and tools\n";
    const std::pair<Scope, const char*> groups[] = {
        {Scope::Both, "Options:"}, {Scope::Desktop, "In a window:"}, {Scope::Headless, "Headless:"}};
    for (auto [scope, heading] : groups) {
        text += std::string("\n") + heading + "\n";
        for (const OptionEntry& o : kOptions) {
            if (o.scope != scope) continue;
            std::string l = label(o);
            // The widest label, "--screenshot FILE", has 17 characters, so "--seed N" with 8 gets
            // 17 - 8 + 2 = 11 spaces. Because width is the maximum, the unsigned subtraction
            // cannot wrap.
            text += "  " + l + std::string(width - l.size() + 2, ' ') + o.help + "\n";
        }
    }
    text += "\nExit status: 0 done, 1 a scripted check failed, 2 a usage or content error.\n";
    return text;
}

}  // namespace app
