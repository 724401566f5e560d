// The headless driver end to end, through the real binary: exit statuses, the trace's shape, the
// one-line errors, and the prefs folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "tests/headless/BinaryRun.h"

using binary_run::Result;
using binary_run::Scratch;

namespace {

// These tests start the game's binary with a command line and judge it from outside, by exit
// status, trace events and error lines. Most go through script(), which saves the script in the
// test's scratch folder and adds the usual options; tests of the command line itself call
// scratch.run() directly. The statuses expected are 0 for a completed run, 1 for a check or
// command that fails while the script runs, and 2 for bad usage, bad content or settings that
// cannot be saved.
const std::string kContent = SKYVOLT_SOURCE_DIR "/content";

class DriverRunTest : public ::testing::Test {
protected:
    // Reuses the name run.svs, so a second call in a test replaces the first script. Options in
    // extra follow the usual ones.
    Result script(const std::string& text, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--content", kContent, "--script", scratch.write("run.svs", text)};
        args.insert(args.end(), extra.begin(), extra.end());
        return scratch.run(args);
    }
    static std::vector<nlohmann::ordered_json> eventsOf(const Result& r, const std::string& kind) {
        std::vector<nlohmann::ordered_json> out;
        // A line that was not JSON is kept as a discarded value, on which value() would throw, so
        // that is tested first.
        for (const auto& e : r.events)
            if (!e.is_discarded() && e.value("event", "") == kind) out.push_back(e);
        return out;
    }
    // GoogleTest builds a new fixture for each test, so no files carry over between tests, while
    // runs within one test share this folder.
    Scratch scratch;
};

TEST_F(DriverRunTest, AScriptThatRunsToItsEndExitsZeroWithATraceOfJsonLines) {
    // Game time runs at 60 frames a second: 30 frames plus 0.5 seconds (30 more) give frame 60,
    // and until runs another 15 to reach 75.
    Result r = script(
        "# counting frames\n"
        "print frame\n"
        "frames 30\n"
        "seconds 0.5\n"
        "print frame\n"
        "expect frame == 60\n"
        "until frame >= 75\n"
        "print scene\n"
        "print time.scale\n"
        "print pref.Missing\n",
        {"--scene", "Empty"});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.err, "");
    ASSERT_FALSE(r.events.empty());
    for (const auto& e : r.events) {
        ASSERT_FALSE(e.is_discarded()) << r.out;
        ASSERT_GE(e.size(), 2u);
        // ordered_json keeps keys in the order they were written, so this checks that order, which
        // a plain json object would lose by sorting.
        EXPECT_EQ(e.begin().key(), "frame");
        EXPECT_EQ(std::next(e.begin()).key(), "event");
        EXPECT_TRUE(e["frame"].is_number_integer());
    }
    EXPECT_EQ(r.events.front(), (nlohmann::ordered_json{{"frame", 0}, {"event", "scene"}, {"name", "Empty"}}));
    auto prints = eventsOf(r, "print");
    ASSERT_EQ(prints.size(), 5u);
    // Comparing the dumped text pins the key order and the value's type as well: 0 is a whole
    // number here, not 0.0 or "0".
    EXPECT_EQ(prints[0].dump(), R"({"frame":0,"event":"print","ref":"frame","value":0})");
    EXPECT_EQ(prints[1].dump(), R"({"frame":60,"event":"print","ref":"frame","value":60})");
    EXPECT_EQ(prints[2].dump(), R"({"frame":75,"event":"print","ref":"scene","value":"Empty"})");
    EXPECT_EQ(prints[3]["value"], 1.0);
    EXPECT_TRUE(prints[4]["value"].is_null());
}

TEST_F(DriverRunTest, AFailedCheckStopsWithAFailEventAndExitOne) {
    struct Case {
        const char* script;
        int line;
        const char* why;
    };
    const Case cases[] = {
        {"frames 2\nexpect frame == 3\nprint frame\n", 2, "expected frame == 3; it is 2"},
        {"\n\nuntil frame == 50 max 10\nprint frame\n", 3, "until frame == 50: not met in 10 frames; frame is 10"},
        {"set /Nowhere.x 3\n", 1, "set /Nowhere.x: points nowhere"},
        {"expect /\"Main Camera\".nothing == 1\n", 1,
         "/\"Main Camera\".nothing: /Main Camera has no component with a field \"nothing\""},
        {"frames 1\nad complete\n", 2, "ad complete: no full-screen ad is on screen"},
        {"expect ad.AdMob.rewarded.load == 1\n", 1, "expected ad.AdMob.rewarded.load == 1; it is 0"},
    };
    for (const Case& c : cases) {
        Result r = script(c.script);
        EXPECT_EQ(r.status, 1) << c.script << r.err;
        auto fails = eventsOf(r, "fail");
        ASSERT_EQ(fails.size(), 1u) << c.script << r.out;
        EXPECT_EQ(fails[0]["line"], c.line);
        EXPECT_EQ(fails[0]["why"], c.why);
        EXPECT_EQ(r.events.back(), fails[0]) << "nothing runs after a failure";
        EXPECT_TRUE(eventsOf(r, "print").empty());
    }
}

TEST_F(DriverRunTest, UsageAndContentErrorsExitTwoWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The faulty files are written first because the table below needs their paths.
    const std::string badScript = scratch.write("bad.svs", "frames 1\nfly away\n");
    const std::string badAdScript = scratch.write("bad-ad.svs", "ad duplicate load\n");
    const std::string badAdRef = scratch.write("bad-ref.svs", "print ad.AdMob.video.load\n");
    const std::string badAds = scratch.write("bad-ads.json", R"({"AdMob": {"rewarded": {"fill": "often"}}})");
    // The frame limit is 10 days x 86400 seconds x 60 frames = 51840000, so 51840001 is the first
    // number refused. The two huge values are the largest signed 64-bit and 32-bit integers, where
    // any further addition would overflow. Each error is matched as a part of the line, so an
    // entry may leave out the prefix or the tail.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--headless", "--frames", "ten"}, "--frames: expected a whole number of frames, got \"ten\""},
        {{"--headless", "--seed", "-4"}, "--seed: expected a whole number"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--script", "x.svs"}, "--script needs --headless"},
        {{"--headless", "--window", "100x100"}, "--window cannot be used with --headless"},
        {{"--window", "wide"}, "--window: expected WIDTHxHEIGHT"},
        {{"--headless", "--frames", "3", "--frames", "4"}, "--frames given twice"},
        {{"--headless", "--frames", "9223372036854775807"}, "--frames: at most 51840000 frames (ten days of game time)"},
        {{"--headless", "--frames", "51840001"}, "--frames: at most 51840000 frames"},
        {{"--bench-frames", "2147483647"}, "--bench-frames: at most 51840000 frames"},
        {{"--headless", "stray"}, "unexpected argument \"stray\""},
        {{"--headless", "--content", kContent, "--script", badScript}, "bad.svs:2: unknown command \"fly\""},
        {{"--headless", "--content", kContent, "--script", "/nonexistent.svs"}, "no script file at /nonexistent.svs"},
        {{"--headless", "--content", kContent, "--script", badAdScript},
         "bad-ad.svs:1: ad duplicate: expected a stage the networks raise (loaded, load_failed, shown, show_failed, "
         "reward, closed, clicked), got \"load\""},
        {{"--headless", "--content", kContent, "--script", badAdRef}, "bad-ref.svs:1: expected ad.NETWORK.FORMAT.STAGE"},
        {{"--headless", "--content", kContent, "--ads", badAds},
         "bad-ads.json: AdMob.rewarded.fill: expected true, false or a probability from 0 to 1, got \"often\""},
        {{"--headless", "--content", kContent, "--ads", "/nonexistent-ads.json"}, "/nonexistent-ads.json: missing file"},
        {{"--headless", "--content", kContent, "--scene", "NoSuchScene"}, "NoSuchScene"},
        {{"--headless", "--content", "/nonexistent-content"}, "no content folder at /nonexistent-content"},
    };
    for (const Case& c : cases) {
        Result r = scratch.run(c.args);
        EXPECT_EQ(r.status, 2) << c.error;
        // Has to be an ASSERT, since the next line indexes the first error line.
        ASSERT_EQ(r.errLines.size(), 1u) << c.error << "\n" << r.err;
        EXPECT_NE(r.errLines[0].find(c.error), std::string::npos) << r.errLines[0];
        EXPECT_TRUE(eventsOf(r, "print").empty());
    }
}

TEST_F(DriverRunTest, ContentNestedTooDeepIsAContentError) {
    // Far deeper than the driver's stack would have carried.
    std::string objects;
    // Each pass opens an object and its children list, and the second loop closes them in reverse
    // order, so the text is valid JSON whose only fault is its depth of 20000.
    for (int i = 0; i < 20000; ++i) objects += R"({"name": "N", "children": [)";
    for (int i = 0; i < 20000; ++i) objects += "]}";
    std::filesystem::create_directories(scratch.dir() / "deep/scenes");
    // Deep is the only scene listed, so the run gets to it without a --scene option.
    scratch.write("deep/build.json", R"({"scenes": ["Deep"]})");
    scratch.write("deep/scenes/Deep.json", R"({"objects": [)" + objects + "]}");
    Result r = scratch.run({"--headless", "--content", (scratch.dir() / "deep").string()});
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines.size(), 1u) << r.err.substr(0, 200);
    // rfind() with position 0 matches only at the start, so this is a prefix test. The messages
    // are cut short because the path in the error repeats /N for level after level.
    EXPECT_EQ(r.errLines[0].rfind("skyvolt: deep/scenes/Deep.json: /N/N/", 0), 0u) << r.errLines[0].substr(0, 80);
    EXPECT_NE(r.errLines[0].find("/N: children: objects nest more than 256 levels deep"), std::string::npos);
}

TEST_F(DriverRunTest, PrefsPersistInTheGivenFolderAndATemporaryOneIsRemoved) {
    const std::string prefs = (scratch.dir() / "prefs").string();
    // The second preference is text that looks like a number, to show that its type survives being
    // saved and loaded.
    Result first = script("pref HighScore int 12\npref CurrentSelectedBG text 2\nframes 1\n", {"--prefs", prefs});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(std::filesystem::exists(prefs + "/prefs.json"));
    Result second = script("expect pref.HighScore == 12\nexpect pref.CurrentSelectedBG == 2\nprint pref.CurrentSelectedBG\n",
                           {"--prefs", prefs});
    EXPECT_EQ(second.status, 0) << second.out;
    auto prints = eventsOf(second, "print");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0]["value"], "2");   // stored as text, read back as text

    // Without --prefs each run starts empty in a folder of its own, gone after the run.
    Result fresh = script("pref HighScore int 5\nframes 1\n");
    EXPECT_EQ(fresh.status, 0);
    // Expects null, not 0: the key must be absent, which also shows that the 5 from the previous
    // run was not kept.
    Result again = script("expect pref.HighScore == null\n");
    EXPECT_EQ(again.status, 0) << again.out;
    // The runs get this folder as TMPDIR, so a temporary prefs folder left behind would be found
    // here.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.tmp()));
}

TEST_F(DriverRunTest, SettingsThatCannotBeWrittenAreNotASuccess) {
    // The settings file is a link into a "folder" that is a plain file: it can never be written.
    const std::filesystem::path prefs = scratch.dir() / "blocked";
    std::filesystem::create_directories(prefs);
    scratch.write("not-a-folder", "a file");
    // A relative link is resolved from the folder that holds it, so this leads to
    // not-a-folder/prefs.json beside blocked. Passing through a plain file fails for every user,
    // root included, which removing write permission would not ensure.
    std::filesystem::create_symlink("../not-a-folder/prefs.json", prefs / "prefs.json");
    Result r = script("pref HighScore int 12\n", {"--prefs", prefs.string()});
    // The script itself has nothing to fail on, so the 2 comes from saving the settings.
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines.size(), 1u) << r.err;
    EXPECT_NE(r.errLines[0].find("cannot write " + (prefs / "prefs.json").string()), std::string::npos) << r.err;
}

// A file size limit (ulimit -f) makes the settings' write fail; it must not kill the game.
TEST_F(DriverRunTest, AFileSizeLimitFailsTheSettingsWriteWithoutKillingTheGame) {
    const std::string prefs = (scratch.dir() / "prefs").string();
    // Written before the limit is lowered: at over 20000 bytes the script would itself be cut off
    // by the 4096-byte limit, which applies to this process too.
    const std::string run = scratch.write("run.svs", "pref Filler text " + std::string(20000, 'x') + "\n");
    const std::vector<std::string> args = {"--headless", "--content", kContent, "--script", run, "--prefs", prefs};
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit limited = before;
    // Only the soft limit is lowered, so it can be raised again without privileges. The game
    // inherits it as a child process.
    limited.rlim_cur = 4096;
    // An ignored signal stays ignored in a program started from here, which would hide whether the
    // game copes with the signal by itself. The default action kills the process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_DFL);  // what the game gets from a shell
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The trace arrives through a pipe, which the limit does not affect; stderr.txt is a file, but
    // one error line fits well within 4096 bytes.
    Result r = scratch.run(args);
    // Limit and handler are put back before the checks, because a failing ASSERT returns at once
    // and would leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.status, 2) << r.err;
    ASSERT_EQ(r.errLines.size(), 1u) << r.err;
    EXPECT_NE(r.errLines[0].find("cannot write " + prefs + "/prefs.json"), std::string::npos) << r.err;
    // This is the system's text for a write beyond the size limit, so it shows that the write
    // failed for the intended reason.
    EXPECT_NE(r.out.find("File too large"), std::string::npos) << "the store's own error line, in the trace";
}

TEST_F(DriverRunTest, FramesWithoutAScriptRunAndExitZero) {
    // Offline, so that the launch fetches no configuration and logs nothing.
    Result r = scratch.run({"--headless", "--content", kContent, "--frames", "60", "--seed", "7", "--offline"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The scene event is the only one: frames that pass without incident leave nothing in the
    // trace.
    ASSERT_EQ(r.events.size(), 1u) << r.out;
    EXPECT_EQ(r.events[0]["event"], "scene");
}

TEST_F(DriverRunTest, HelpPrintsTheOptions) {
    Result r = scratch.run({"--help"});
    EXPECT_EQ(r.status, 0);
    // Checks standard output for the option names only, so the wording of the help can change
    // freely.
    for (const char* opt : {"--content", "--headless", "--scene", "--seed", "--script", "--frames", "--prefs",
                            "--window", "--screenshot", "--bench-frames", "--offline"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

}  // namespace
