// The command line: one table of options, --help made from it, near misses answered with the
// option meant, and the content folder found beside an installed program.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/NearestName.h"

namespace {

// Lets the tests below write their arguments as a braced list, without a program name in front.
app::ParseResult parse(std::vector<std::string> args) { return app::parseCommandLine(args); }

TEST(CommandLine, HelpGivesEveryOptionALineOfItsOwn) {
    const std::string help = app::helpText();
    // A set, so the count further down is of distinct lines of the help text.
    std::set<std::string> lines;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    std::set<std::string> names;
    // Driven by the table itself, so a new option is checked without a change here.
    for (const app::OptionEntry& o : app::optionTable()) {
        SCOPED_TRACE(o.name);
        EXPECT_TRUE(names.insert(o.name).second) << "listed twice";
        // "  --name VALUE   what it does", whole on one line.
        std::string label = std::string("  ") + o.name + (o.alias ? std::string(", ") + o.alias : "") +
                            (o.value ? std::string(" ") + o.value : "");
        size_t found = 0;
        // rfind from position 0 tests for a prefix. The blank after the label keeps an option from
        // matching the line of a longer one that begins with the same letters.
        for (const std::string& l : lines)
            if (l.rfind(label + " ", 0) == 0 && l.find(o.help) != std::string::npos) ++found;
        EXPECT_EQ(found, 1u) << help;
        // Label, two blanks and description together: a label of 20 characters leaves 78 for its
        // help.
        EXPECT_LE(label.size() + 2 + std::string(o.help).size(), 100u) << "a help line fits a terminal";
    }
    EXPECT_EQ(app::versionText(), std::string("skyvolt ") + SKYVOLT_VERSION + "\n");
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_TRUE(parse({"-h"}).options.help);
}

TEST(CommandLine, ValuesReachTheirOptionsInBothSpellings) {
    app::ParseResult r = parse({"--window=800x600", "--content", "/c", "--prefs=/p", "--offline", "--scene", "2.Home"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.windowWidth, 800);
    EXPECT_EQ(r.options.windowHeight, 600);
    // Tells a size the user asked for from the default one; the empty command line below leaves it
    // false.
    EXPECT_TRUE(r.options.windowGiven);
    EXPECT_EQ(r.options.contentDir, "/c");
    EXPECT_EQ(r.options.prefsDir, "/p");
    EXPECT_TRUE(r.options.offline);
    EXPECT_FALSE(parse({}).options.windowGiven);

    r = parse({"--headless", "--seed", "7", "--frames", "60"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(*r.options.frames, 60);
    r = parse({"--seed", "4242"});   // a player's run played again in the window
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(*r.options.seed, 4242u);
    // The seed is optional, so no seed at all stays distinct from a seed of 0.
    EXPECT_FALSE(parse({}).options.seed);

    // The screenshot tool runs a script first, then its frames.
    r = parse({"--screenshot", "shot.png", "--script", "run.svs", "--frames", "2", "--ads", "ads.json"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.script, "run.svs");
    EXPECT_EQ(r.options.adsFile, "ads.json");
}

TEST(CommandLine, MistakesAreOneLineAndNearMissesNameTheOptionMeant) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The first rows are near misses, with a letter left out, a dash missing or two letters
    // swapped, and get a suggestion; --bogus, -v and --fullscreen are close to nothing and get
    // none. The alias counts as its option, so -h with --help is the same option twice and is
    // reported under the long name.
    const Case cases[] = {
        {{"--frame", "3"}, "unknown option --frame; did you mean --frames?"},
        {{"-headless"}, "unknown option -headless; did you mean --headless?"},
        {{"--verison"}, "unknown option --verison; did you mean --version?"},
        {{"--contnet", "x"}, "unknown option --contnet; did you mean --content?"},
        {{"headless"}, "unexpected argument \"headless\"; did you mean --headless?"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"-v"}, "unknown option -v"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--scene"}, "--scene needs a value"},
        {{"--script", "run.svs"}, "--script needs --headless or --screenshot"},
        {{"--headless", "--script", "run.svs", "--frames", "3"},
         "--frames cannot be combined with --script (use a frames command)"},
        {{"--ads"}, "--ads needs a value"},
        {{"--headless", "--bench-frames", "9"}, "--bench-frames cannot be used with --headless"},
        {{"--draw-lists", "lists.txt"}, "--draw-lists needs --bench-frames"},
        {{"--window", "0x5"}, "--window: expected WIDTHxHEIGHT such as 540x960, got \"0x5\""},
        {{"--offline", "--offline"}, "--offline given twice"},
        {{"-h", "--help"}, "--help given twice"},
    };
    for (const Case& c : cases) {
        app::ParseResult r = parse(c.args);
        EXPECT_FALSE(r.ok) << c.error;
        // The whole message is compared, not a part of it, so a change of wording in the parser
        // has to be made in this table too.
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(NearestName, CountsEditsAndSuggestsOnlyWhatIsClose) {
    EXPECT_EQ(app::editDistance("", "abc"), 3u);
    // Three edits: k becomes s, e becomes i, and a g is added at the end.
    EXPECT_EQ(app::editDistance("kitten", "sitting"), 3u);
    EXPECT_EQ(app::editDistance("frames", "frames"), 0u);
    const std::string_view names[] = {"--seed", "--scene", "--script", "--screenshot"};
    EXPECT_EQ(app::nearestName("--seen", names), "--seed");      // a tie goes to the first listed
    EXPECT_EQ(app::nearestName("--scrip", names), "--script");
    EXPECT_EQ(app::nearestName("--screenshots", names), "--screenshot");
    // Turning "x" into even the shortest name, "seed", takes four edits, so nothing is suggested;
    // an empty answer means no suggestion.
    EXPECT_EQ(app::nearestName("--x", names), "");
    EXPECT_EQ(app::nearestName("", names), "");
}

TEST(ContentFolder, TheBuildTreeUsesTheSourceTreeAndAnInstalledProgramItsOwnShare) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("content_folder_" + std::to_string(::getpid()));
    fs::create_directories(scratch / "build");
    fs::create_directories(scratch / "opt/game/bin");
    // In order: the build folder, the content path relative to an installed program's own folder,
    // and the source tree's content.
    const app::ContentLayout layout{scratch / "build", "../share/skyvolt/content", "/src/content"};

    EXPECT_EQ(app::defaultContentDir(scratch / "build/skyvolt", layout), "/src/content");
    // The same folder spelled another way, so the comparison cannot be one of plain path text.
    EXPECT_EQ(app::defaultContentDir(scratch / "build/./skyvolt", layout), "/src/content");
    // The program's folder opt/game/bin joined with ../share/skyvolt/content, with the ".."
    // resolved. The test never creates that share folder, so the answer does not depend on it
    // being there.
    EXPECT_EQ(app::defaultContentDir(scratch / "opt/game/bin/skyvolt", layout),
              (scratch / "opt/game/share/skyvolt/content").string());
    EXPECT_EQ(app::defaultContentDir("/usr/bin/skyvolt", layout), "/usr/share/skyvolt/content");
    // This very test program is not the game, and it lives in the build tree.
    EXPECT_EQ(app::runningProgram("ignored").filename(), "app_tests");
    // Reached even after a failed check, since the EXPECT macros let the test go on.
    fs::remove_all(scratch);
}

}  // namespace
