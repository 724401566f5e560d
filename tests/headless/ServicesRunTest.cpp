// Launches of the real binary with its real services: what takes several launches, a server or a
// broker to show. Servers run inside the test (HTTP) or are started by it (mosquitto), on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "tests/headless/BinaryRun.h"
#include "tests/services/Broker.h"
#include "tests/services/LoopbackHttp.h"
#include "tests/services/MqttPeer.h"

namespace {

using binary_run::Result;
using binary_run::Scratch;

const std::string kContent = std::string(SKYVOLT_SOURCE_DIR) + "/content";

// Keeps the text of the "log" events in trace order and drops the other events. An event without a
// text adds an empty string, so the size of the result is still the number of log events.
std::vector<std::string> logLines(const Result& r) {
    std::vector<std::string> out;
    for (const auto& e : r.events)
        if (e.value("event", "") == "log") out.push_back(e.value("text", ""));
    return out;
}
// Compares whole lines, not fragments, so a changed date or full stop in the message counts as not
// logged.
bool logged(const Result& r, const std::string& line) {
    for (const std::string& l : logLines(r))
        if (l == line) return true;
    return false;
}

// The launches of one test share one preferences folder, so what one launch saves the next one
// reads. GoogleTest builds a new fixture for each test, so no test relies on another's launches.
class ServicesRunTest : public ::testing::Test {
protected:
    // Runs the binary once on the given script with the shared content and preferences. The extra
    // arguments go after the common ones, so a test adds only what differs, such as --offline.
    Result launch(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--content", kContent, "--prefs", prefs,
                                         "--script", s.write("launch.svs", script)};
        args.insert(args.end(), extra.begin(), extra.end());
        return s.run(args);
    }
    Scratch s;
    // Declared after the scratch folder because members are initialised in order of declaration
    // and this one calls s.dir().
    std::string prefs = (s.dir() / "prefs").string();
};

// The review prompt comes with the third launch, offline ones counted too; the first-run work
// happens on the first launch only.
TEST_F(ServicesRunTest, TheReviewPromptOpensOnTheThirdLaunch) {
    const std::string toHome = "until scene == 2.Home max 1000\nframes 1\n";
    Result first = launch(toHome +
                          "expect pref.ReviewInt == 1\nexpect pref.Temp_N == 100\nexpect pref.Temp_Music == 1\n"
                          "expect /Home/Canvas/ReviewPopUp.active == false\n"
                          "pref Temp_Music int 0\n");   // the player's music choice, for the next launch to keep
    // Stops the test here on failure, since the counts expected below build on what this launch
    // saved.
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_TRUE(logged(first, "Remote data loaded and ready (last fetch time 2025-01-01 00:00:00 UTC)."));

    Result second = launch(toHome + "expect pref.ReviewInt == 2\nexpect pref.Temp_Music == 0\n"
                                    "expect /Home/Canvas/ReviewPopUp.active == false\n",
                           {"--offline"});
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_TRUE(logLines(second).empty()) << "offline: nothing fetched, nothing to say";

    Result third = launch(toHome + "expect pref.ReviewInt == 3\nexpect /Home/Canvas/ReviewPopUp.active == true\n"
                                   "expect /Home/Canvas/ReviewPopUp/PopUp/Text.text == Enjoying Skyvolt?\\nRate us five stars!\n");
    ASSERT_EQ(third.status, 0) << third.out << third.err;
}

// With only file:// addresses and no broker, the same script, seed and files give the same trace.
TEST_F(ServicesRunTest, ALaunchOverFilesRepeatsItsTraceExactly) {
    const std::string script = std::string(SKYVOLT_SOURCE_DIR) + "/tests/scenarios/services/published.svs";
    std::string firstTrace;
    // Run 0 supplies the reference and the other 19 must equal it. The runs bypass launch(), so no
    // --prefs folder is passed along in which a launch count could climb from run to run.
    for (int run = 0; run < 20; ++run) {
        Result r = s.run({"--headless", "--content", kContent, "--seed", "7", "--script", script});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        if (run == 0) {
            firstTrace = r.out;
            ASSERT_NE(firstTrace.find("Remote data loaded and ready"), std::string::npos);
        } else {
            ASSERT_EQ(r.out, firstTrace) << "run " << run << " differs";
        }
    }
}

// A throttled fetch says until when and publishes nothing: the home screen works with the scene
// values, and ads and push messaging stay off.
TEST_F(ServicesRunTest, AThrottledFetchPublishesNothing) {
    test_services::LoopbackHttp http;
    http.server().Get("/rc.json", [](const httplib::Request&, httplib::Response& r) {
        r.status = 429;
        r.set_header("Retry-After", "120");
    });
    http.start();
    // The fetch starts in frame 2; a second of real time lets the server answer before frame 3.
    Result r = launch("frames 2\nwait 1\nframes 1\n"
                      "until scene == 2.Home max 1000\nframes 1\n"
                      "expect RConfig.AskForUpdate == false\nexpect RConfig.ReviewPopText == Enjoying Skyvolt?\\nRate us five stars!\n"
                      "expect AdsManager.AdStatus == false\nexpect /Home/Canvas/UpdatePanel.active == false\n",
                      {"--config", http.url("/rc.json")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Comparing the whole list also shows that nothing else was logged. The 120 seconds of
    // Retry-After end at 00:02:01 when counted from 00:00:01, one second after the time that an
    // ordinary launch logs for its fetch.
    EXPECT_EQ(logLines(r), std::vector<std::string>{"Fetch throttled until 2025-01-01 00:02:01 UTC"});
}

// The launches that must not register come first: they share the preferences folder with the last
// one, which writes the token file. The peer is subscribed before any launch, so a registration
// from any of them would reach it.
TEST_F(ServicesRunTest, PushRegistersOnlyWhenTheConfigurationIsPublishedAndTheTokenStaysSecret) {
    test_services::Broker broker;
    ASSERT_TRUE(broker.running());
    test_services::MqttPeer ops(broker.port(), {"skyvolt/register"});
    ASSERT_TRUE(ops.waitSubscribed());
    // A wait runs no frame, so the frame after it gives the program a turn to act on whatever
    // arrived meanwhile.
    const std::string settle = "frames 10\nwait 1\nframes 1\n";

    Result offline = launch(settle, {"--offline", "--push", broker.url()});
    ASSERT_EQ(offline.status, 0) << offline.out << offline.err;
    Result failed = launch(settle, {"--config", "file:///nonexistent/rc.json", "--push", broker.url()});
    ASSERT_EQ(failed.status, 0) << failed.out << failed.err;
    EXPECT_TRUE(logged(failed, "Fetch failed for unknown reason"));
    // Covers both launches above. The 300 ms leave a late message time to arrive before its
    // absence is believed.
    EXPECT_FALSE(ops.waitFor(1, std::chrono::milliseconds(300))) << "nobody registered";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(prefs) / "push-token"));

    // AdStatus turning true serves as the sign that the configuration is published; the throttled
    // launch above shows it staying false otherwise. The two waits, each with a frame after it,
    // leave time for the registration to go out.
    Result published = launch("until AdsManager.AdStatus == true max 10\nwait 1\nframes 1\nwait 0.5\nframes 1\n",
                              {"--push", broker.url()});
    ASSERT_EQ(published.status, 0) << published.out << published.err;
    EXPECT_TRUE(logged(published, "Received a registration token."));
    // Must hold before received()[0] is read below.
    ASSERT_TRUE(ops.waitFor(1));
    std::ifstream file(std::filesystem::path(prefs) / "push-token");
    std::string token;
    file >> token;
    // Also guards the searches below: a missing file would leave the token empty, and an empty
    // string is found in any text.
    ASSERT_EQ(token.size(), 64u);
    EXPECT_EQ(ops.received()[0].payload, token);
    EXPECT_EQ(published.out.find(token), std::string::npos) << "the token is in the trace";
    EXPECT_EQ(published.err.find(token), std::string::npos) << "the token is on standard error";
}

TEST_F(ServicesRunTest, WaitRunsNoFrameAndRealtimePacesTheFrames) {
    using Wall = std::chrono::steady_clock;
    // The clock also covers the start of the process, so only lower bounds are checked; a slow
    // machine cannot break them.
    auto start = Wall::now();
    Result waited = launch("frames 3\nwait 0.3\nprint frame\n", {"--offline"});
    ASSERT_EQ(waited.status, 0) << waited.err;
    EXPECT_GE(Wall::now() - start, std::chrono::milliseconds(300));
    ASSERT_FALSE(waited.events.empty());
    // The print is the last command, so its event is the last one. Had the wait run frames, 0.3 s
    // at 60 a second would have added 18 and the value would be 21.
    EXPECT_EQ(waited.events.back()["value"], 3);

    start = Wall::now();
    Result paced = s.run({"--headless", "--content", kContent, "--offline", "--realtime", "--frames", "30"});
    ASSERT_EQ(paced.status, 0) << paced.err;
    // 30 frames at 60 a second take 500 ms; the bound leaves 10 ms of slack.
    EXPECT_GE(Wall::now() - start, std::chrono::milliseconds(490)) << "30 frames at 60 a second";

    Result desktop = s.run({"--realtime"});
    EXPECT_EQ(desktop.status, 2);
    EXPECT_NE(desktop.err.find("--realtime needs --headless"), std::string::npos) << desktop.err;
}

}  // namespace
