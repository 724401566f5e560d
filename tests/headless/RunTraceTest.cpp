// The run as the real binary plays it: what only the trace or a second launch can show.
#include <gtest/gtest.h>

#include "tests/headless/BinaryRun.h"

namespace {

using binary_run::Result;
using binary_run::Scratch;

std::string content() { return std::string(SKYVOLT_SOURCE_DIR) + "/content"; }

int countSounds(const Result& r, const std::string& clip) {
    int n = 0;
    for (const auto& e : r.events)
        if (e.value("event", "") == "sound" && e.value("clip", "") == clip) ++n;
    return n;
}

TEST(RunTrace, BestScoreSurvivesARestartOfTheApp) {
    Scratch s;
    std::string prefs = (s.dir() / "prefs").string();
    std::string climb = s.write("climb.svs",
                                "offline\npref CurrentSelectedBG text 1\nload 3.GamePlay\n"
                                "until GameManager.IsGameStarted == true max 400\nseconds 3\n"
                                "expect pref.HighScore > 100\n");
    Result first = s.run({"--headless", "--content", content(), "--prefs", prefs, "--script", climb});
    ASSERT_EQ(first.status, 0) << first.out << first.err;

    std::string check = s.write("check.svs", "expect pref.HighScore > 100\nexpect pref.CurrentSelectedBG == 1\n");
    Result second = s.run({"--headless", "--content", content(), "--prefs", prefs, "--script", check});
    EXPECT_EQ(second.status, 0) << second.out << second.err;
}

TEST(RunTrace, EveryCountDownStepSoundsAndTheFirstLandingIsSilent) {
    Scratch s;
    std::string script = s.write("run.svs",
                                 "offline\npref CurrentSelectedBG text 1\npref SoundPref int 1\nload 3.GamePlay\n"
                                 "until GameManager.CanJump == true max 400\n"
                                 "tap\nframes 30\ntap\nframes 30\ntap\nframes 30\n");
    Result r = s.run({"--headless", "--content", content(), "--script", script});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(countSounds(r, "count_tick"), 4);   // "3", "2", "1", "Go!"
    // Three leaps: three jump sounds in turn, and the landing after the first is heard.
    EXPECT_EQ(countSounds(r, "jump_1") + countSounds(r, "jump_2") + countSounds(r, "jump_3"), 3);
    EXPECT_EQ(countSounds(r, "jump_1"), 1);
    EXPECT_EQ(countSounds(r, "jump_2"), 1);
    int landings = countSounds(r, "land_1") + countSounds(r, "land_2") + countSounds(r, "land_3");
    // The first leap's landing is the silent first one of the scene.
    EXPECT_EQ(landings, 2);
    EXPECT_EQ(countSounds(r, "land_1"), 1);
}

}  // namespace
