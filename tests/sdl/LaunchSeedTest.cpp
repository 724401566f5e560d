// The desktop's seed: a player's launch takes a fresh one from the system's entropy, the tools
// start from 1, and a seed given on the command line wins; the logged line says how to replay.
#include <gtest/gtest.h>

#include <optional>

#include "platform/sdl/LaunchSeed.h"

namespace {

using sdl::LaunchSeed;

TEST(LaunchSeed, APlayersLaunchDrawsFromEntropyToolsStartFromOneAndAGivenSeedWins) {
    struct Case {
        const char* what;
        std::optional<uint32_t> given;
        bool toolRun;
        uint32_t seed;
        int entropyAsked;
    };
    const Case cases[] = {
        {"a player's launch", std::nullopt, false, 90210, 1},
        {"a screenshot or a benchmark", std::nullopt, true, 1, 0},
        {"a player's launch with --seed", 42, false, 42, 0},
        {"a tool with --seed", 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        EXPECT_EQ(LaunchSeed::choose(c.given, c.toolRun, [&asked] { ++asked; return 90210u; }), c.seed);
        EXPECT_EQ(asked, c.entropyAsked);
    }
    EXPECT_EQ(LaunchSeed::logLine(90210), "random seed 90210 (play this run again with --seed 90210)");
}

TEST(LaunchSeed, TheSystemsEntropyGivesEachLaunchADifferentSeed) {
    const uint32_t a = LaunchSeed::systemEntropy(), b = LaunchSeed::systemEntropy(), c = LaunchSeed::systemEntropy();
    EXPECT_FALSE(a == b && b == c);
}

}  // namespace
