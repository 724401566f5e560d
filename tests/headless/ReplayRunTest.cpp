// Replays through the real binary: a session written as the desktop writes one plays again to the
// ending it recorded (and is found out when it does not), a file edited on purpose plays with a
// warning, and every kind of bad replay stops before anything runs with one line and exit 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "engine/replay/ContentHash.h"
#include "engine/replay/ReplayWriter.h"
#include "tests/headless/BinaryRun.h"

using binary_run::Result;
using binary_run::Scratch;

namespace {

const std::string kContent = SKYVOLT_SOURCE_DIR "/content";

struct Event {
    long frame;
    std::string name, args;
};

class ReplayRunTest : public ::testing::Test {
protected:
    ReplayRunTest() {
        std::string error;
        header.version = SKYVOLT_VERSION;
        header.content = eng::ContentHash::of(kContent, error).value_or("");
        header.seed = 2;
        header.scene = "3.GamePlay";
        header.online = false;
        header.prefs.text = R"({"format":1,"ints":{"HighScore":40},"strings":{"CurrentSelectedBG":"1"}})";
    }

    // A replay as the desktop writes one: the taps of a short run, then its end.
    std::string record(const std::string& name, const eng::ReplayWriter::Results& results = {},
                       std::vector<Event> events = {}) {
        if (events.empty())
            for (long f : {300, 345, 390, 436, 480})
                for (const char* e : {"press-game", "release"}) events.push_back({f + (e[0] == 'r'), e, "0 0"});
        const std::string path = (scratch.dir() / name).string();
        eng::ReplayWriter w;
        std::string error;
        EXPECT_TRUE(w.open(path, header, error)) << error;
        for (const Event& e : events) w.event(e.frame, e.name, e.args);
        EXPECT_TRUE(w.finish(1500, results, error)) << error;
        return path;
    }
    static std::string text(const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    Result play(const std::string& path, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--content", kContent, "--replay", path};
        args.insert(args.end(), extra.begin(), extra.end());
        return scratch.run(args);
    }
    static eng::ReplayWriter::Results resultsOf(const Result& r) {
        eng::ReplayWriter::Results out;
        for (const auto& e : r.events)
            if (!e.is_discarded() && e.value("event", "") == "result") out.emplace_back(e["name"], e["value"]);
        return out;
    }
    static std::vector<nlohmann::ordered_json> fails(const Result& r) {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& e : r.events)
            if (!e.is_discarded() && e.value("event", "") == "fail") out.push_back(e);
        return out;
    }

    eng::ReplayFile header;
    Scratch scratch;
};

TEST_F(ReplayRunTest, ASessionPlaysAgainToTheEndingItRecordedAndAnotherEndingIsFoundOut) {
    // Played once with no ending recorded, the replay says how it ended and that this differs.
    Result first = play(record("unknown.replay"));
    EXPECT_EQ(first.status, 1) << first.err;
    const eng::ReplayWriter::Results ended = resultsOf(first);
    ASSERT_GE(ended.size(), 2u);
    EXPECT_EQ(ended.front().first, "run");
    EXPECT_EQ(ended.back().first, "best");
    ASSERT_EQ(fails(first).size(), 1u);

    // The same session with that ending plays to it, and stores the same best, every time.
    const std::string path = record("session.replay", ended);
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path prefs = scratch.dir() / ("prefs" + std::to_string(i));
        Result again = play(path, {"--prefs", prefs.string()});
        EXPECT_EQ(again.status, 0) << again.out;
        EXPECT_EQ(resultsOf(again), ended);
        EXPECT_NE(text((prefs / "prefs.json").string()).find("\"HighScore\": " + ended.back().second),
                  std::string::npos);
    }

    // Recorded with another ending (a fall at another frame, say), it is found out at that line.
    eng::ReplayWriter::Results other = ended;
    other.front().second += "1";
    Result different = play(record("other.replay", other));
    EXPECT_EQ(different.status, 1);
    ASSERT_EQ(fails(different).size(), 1u);
    EXPECT_NE(fails(different)[0]["why"].get<std::string>().find("ended another way"), std::string::npos);
    EXPECT_GT(fails(different)[0]["line"].get<int>(), 10);

    // Edited on purpose, and so marked, it plays, with a warning.
    std::string edited = text(path);
    edited.replace(edited.rfind("check ") + 6, 64, "edited");
    Result marked = play(scratch.write("edited.replay", edited));
    EXPECT_EQ(marked.status, 0);
    EXPECT_NE(marked.err.find("playing an edited replay"), std::string::npos) << marked.err;
}

TEST_F(ReplayRunTest, BadReplaysStopWithOneLineAndExitTwoBeforeAnythingRuns) {
    const std::string good = text(record("good.replay"));
    auto variant = [&](const std::string& name, auto change) {
        std::string t = good;
        change(t);
        return scratch.write(name, t);
    };
    auto replaced = [](const std::string& from, const std::string& to) {
        return [from, to](std::string& t) { t.replace(t.find(from), from.size(), to); };
    };
    // Signed, but not from this build or this content, or with a bad line inside.
    auto resigned = [&](const std::string& name, auto change) {
        eng::ReplayFile saved = header;
        change(header);
        const std::string path = record(name);
        header = saved;
        return path;
    };
    const std::string badEvent = record("bad-event.replay", {}, {{12, "fly", "away"}});
    const std::string outOfOrder = record("order.replay", {}, {{20, "press", "0 0"}, {10, "release", "0 0"}});
    const std::string badPoint = record("point.replay", {}, {{20, "press", "left -3"}});
    const std::string badConfig = record("config.replay", {}, {{5, "config", "fetch completed maybe"}});
    // A pipe with no writer: opening it to read would wait for ever.
    const std::string fifo = (scratch.dir() / "pipe.replay").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string prefsDir = (scratch.dir() / "used-prefs").string();
    std::filesystem::create_directories(prefsDir);
    std::ofstream(prefsDir + "/prefs.json") << "{\"format\": 1, \"ints\": {}, \"strings\": {}}";

    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{variant("cut.replay", [](std::string& t) { t.resize(t.size() / 2); })}, "truncated"},
        {{variant("cut-line.replay", [](std::string& t) { t.pop_back(); })}, "truncated"},
        {{variant("edited.replay", replaced("300 press-game", "310 press-game"))},
         "changed after it was recorded"},
        {{variant("format.replay", replaced("skyvolt-replay 1", "skyvolt-replay 2"))}, "a replay of format 2"},
        {{scratch.write("script.replay", "frames 10\ntap\n")}, "not a Skyvolt replay"},
        {{scratch.write("binary.replay", std::string("\x7f" "ELF\0\0\x01", 7))}, "not a Skyvolt replay"},
        {{scratch.write("empty.replay", "")}, "not a Skyvolt replay"},
        {{resigned("version.replay", [](eng::ReplayFile& h) { h.version = "0.9.0"; })},
         "recorded by Skyvolt 0.9.0; this is Skyvolt " SKYVOLT_VERSION},
        {{resigned("content.replay", [](eng::ReplayFile& h) { h.content = std::string(64, '0'); })},
         "recorded with other content"},
        {{resigned("prefs.replay", [](eng::ReplayFile& h) { h.prefs.text = "{\"format\": 1, \"ints\": {"; })},
         "prefs:"},
        {{resigned("ads.replay", [](eng::ReplayFile& h) { h.ads.text = R"({"AdMob": {"rewarded": {"fill": 2}}})"; })},
         "ads.replay:11: AdMob.rewarded.fill"},
        {{badEvent}, "bad-event.replay:13: unknown event \"fly\""},
        {{outOfOrder}, "frame 10 comes after frame 20"},
        {{badPoint}, "press: expected the canvas point X Y"},
        {{badConfig}, "config fetch: expected STATE STATUS REASON"},
        {{(scratch.dir() / "missing.replay").string()}, "cannot read the replay"},
        {{scratch.dir().string()}, "is not a regular file"},
        {{"/dev/zero"}, "is not a regular file"},
        {{fifo}, "is not a regular file"},
        {{record("prefs-kept.replay"), "--prefs", prefsDir}, "exists; a replay starts from the settings it recorded"},
    };
    for (const Case& c : cases) {
        // A time-out, so that a file read for ever fails here instead of hanging.
        std::vector<std::string> args = {"--headless", "--content", kContent, "--replay"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = scratch.run(args, 30);
        EXPECT_EQ(r.status, 2) << c.error;
        ASSERT_EQ(r.errLines.size(), 1u) << c.error << "\n" << r.err;
        EXPECT_NE(r.errLines[0].find(c.error), std::string::npos) << r.errLines[0];
        EXPECT_TRUE(r.out.empty()) << c.error << ": it ran\n" << r.out.substr(0, 300);
    }
    // The settings that were there are still there.
    EXPECT_EQ(text(prefsDir + "/prefs.json"), "{\"format\": 1, \"ints\": {}, \"strings\": {}}");

    // What a replay brings is not taken from the command line as well.
    for (const char* option : {"--seed", "--scene", "--script", "--ads", "--config"}) {
        Result r = scratch.run({"--headless", "--replay", "x.replay", option, "1"});
        EXPECT_EQ(r.status, 2) << option;
        ASSERT_EQ(r.errLines.size(), 1u) << r.err;
        EXPECT_NE(r.errLines[0].find(std::string(option) + " cannot be combined with --replay"), std::string::npos)
            << r.errLines[0];
    }
}

}  // namespace
