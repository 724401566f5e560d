// The driver's services, in process, on a scene of the fixture content: sounds, haptic pulses,
// opened pages and log lines become trace events; the script switches the network and the
// foreground; the seed fixes the game's random numbers; a scene that fails to load mid-run ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

// Each test hands a short script to a HeadlessDriver running inside the test process, then checks
// the exit status, the error text and the trace, parsed from one JSON object per line. The probe
// component joins script and engine: script calls go through its methods to the engine's services,
// while its fields keep what the engine told it for expect and print to read. The types have to be
// registered by name before a run, which SetUp does.
class TraceProbe : public eng::Component {
public:
    int count = 0;
    int roll = -1;
    // Starts true, so the script's check for false after going offline passes only if update() has
    // run and copied the device's answer.
    bool online = true;
    bool paused = false;

    // Drawn once per run. The initial -1 lies outside the range, and were it left there the rolls
    // of two seeds would be equal and fail the seed test.
    void awake() override { roll = eng::Random::global().range(0, 1000000); }
    void update() override { online = world().device().internetReachable(); }
    void onApplicationPause(bool p) override { paused = p; }
    void Buzz() { world().haptics().play(eng::HapticPreset::Selection); }
    void Open(const std::string& url) { world().device().openUrl(url); }
    void Warn(const std::string& text) { eng::Log::warning(text); }
    // Only requests the load, so the script calling this runs frames afterwards for the failure to
    // show; the script's own load command is tested without any.
    void GoBroken() { world().requestSceneLoad("Broken"); }

    template <class B>
    static void reflect(B& t) {
        t.field("count", &TraceProbe::count);
        t.privateField("roll", &TraceProbe::roll);
        t.privateField("online", &TraceProbe::online);
        t.privateField("paused", &TraceProbe::paused);
        t.method("Buzz", &TraceProbe::Buzz);
        t.method("Open", &TraceProbe::Open);
        t.method("Warn", &TraceProbe::Warn);
        t.method("GoBroken", &TraceProbe::GoBroken);
    }
};

struct DriverRun {
    int status = -1;
    std::vector<nlohmann::json> events;
    std::string err;

    std::vector<nlohmann::json> of(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["event"] == kind) out.push_back(e);
        return out;
    }
};

class DriverEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::registerEngineTypes();
        eng::TypeRegistry::instance().registerType<TraceProbe>("TraceProbe");
    }
    // remove() returns false, without throwing, if a test never wrote the file.
    void TearDown() override { std::filesystem::remove(scriptFile); }

    DriverRun run(const std::string& script, uint32_t seed = 7) {
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the driver opens it.
        std::ofstream(scriptFile) << script;
        headless::HeadlessOptions o;
        o.contentDir = SKYVOLT_SOURCE_DIR "/tests/headless/fixtures/content";
        o.scriptFile = scriptFile;
        o.seed = seed;
        std::ostringstream out, err;
        DriverRun r;
        r.status = headless::HeadlessDriver(o, out, err).run();
        r.err = err.str();
        std::istringstream lines(out.str());
        // parse() throws on a line that is not JSON, so stray text on the trace fails the test.
        for (std::string line; std::getline(lines, line);) r.events.push_back(nlohmann::json::parse(line));
        return r;
    }

    // The process id keeps test processes running side by side off each other's script; runs
    // within one process overwrite the same file in turn.
    std::string scriptFile = (std::filesystem::temp_directory_path() /
                              ("driver-events-" + std::to_string(::getpid()) + ".svs")).string();
};

TEST_F(DriverEventsTest, ServicesShowInTheTraceAndFollowTheScript) {
    // The probe's code leaves count at 0, so the 2 expected before any frame has to come from the
    // scene's data.
    DriverRun r = run(
        "expect TraceProbe.count == 2\n"
        "call AudioSource.Play\n"
        "frames 1\n"
        "call TraceProbe.Buzz\n"
        "call TraceProbe.Open https://example.org/privacy\n"
        "call TraceProbe.Warn mind the gap\n"
        "offline\n"
        "frames 1\n"
        "expect TraceProbe.online == false\n"
        "background\n"
        "expect TraceProbe.paused == true\n"
        "foreground\n"
        "online\n"
        "frames 1\n"
        "expect TraceProbe.online == true\n"
        "expect TraceProbe.paused == false\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    auto sounds = r.of("sound");
    ASSERT_EQ(sounds.size(), 1u);
    // Compares the whole object, so an extra or missing key fails too. The frame is 0 because Play
    // is called before the first frames command.
    EXPECT_EQ(sounds[0], (nlohmann::json{{"frame", 0}, {"event", "sound"}, {"clip", "beep"}, {"volume", 0.8}, {"loop", true}}));
    auto haptics = r.of("haptic");
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(haptics[0]["preset"], "selection");
    EXPECT_EQ(haptics[0]["frame"], 1);
    auto urls = r.of("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["address"], "https://example.org/privacy");
    bool warned = false;
    for (const auto& l : r.of("log")) warned |= l["level"] == "warning" && l["text"] == "mind the gap";
    EXPECT_TRUE(warned);
}

TEST_F(DriverEventsTest, TheSeedFixesTheGamesRandomNumbers) {
    // The runs share Random::global() within this process, so equal rolls for seed 7 show that
    // each run seeds it afresh instead of continuing the sequence.
    auto roll = [&](uint32_t seed) {
        DriverRun r = run("print TraceProbe.roll\n", seed);
        EXPECT_EQ(r.status, 0) << r.err;
        auto prints = r.of("print");
        return prints.empty() ? nlohmann::json() : prints[0]["value"];
    };
    nlohmann::json first = roll(7);
    EXPECT_TRUE(first.is_number_integer());
    EXPECT_EQ(roll(7), first);
    EXPECT_NE(roll(8), first);
}

TEST_F(DriverEventsTest, ASceneThatFailsToLoadMidRunIsAContentError) {
    for (const char* script : {"call TraceProbe.GoBroken\nframes 5\nprint frame\n", "load Broken\nprint frame\n"}) {
        DriverRun r = run(script);
        EXPECT_EQ(r.status, 2) << script;
        // One newline means the failure is reported once, on a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("Broken.json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("TraceProbe.count"), std::string::npos) << r.err;
        EXPECT_TRUE(r.of("print").empty()) << "the script stops at the failed load";
    }
}

}  // namespace
