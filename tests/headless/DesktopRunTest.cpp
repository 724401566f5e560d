// The desktop front end run as a tool (a screenshot), with SDL's dummy video and sound drivers: it
// logs the seed it plays with and takes one from the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/headless/BinaryRun.h"

namespace {

using binary_run::Result;
using binary_run::Scratch;

const std::string kContent = std::string(SKYVOLT_SOURCE_DIR) + "/content";

TEST(DesktopRun, AScreenshotLogsItsSeedAndTakesOneFromTheCommandLine) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Scratch s;
    const std::string prefs = (s.dir() / "prefs").string();
    const std::string shot = (s.dir() / "shot.png").string();
    struct Case {
        std::vector<std::string> seed;
        const char* line;
    };
    const Case cases[] = {
        {{}, "random seed 1 (play this run again with --seed 1)"},
        {{"--seed", "4242"}, "random seed 4242 (play this run again with --seed 4242)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> args = {"--content", kContent, "--scene", "Empty", "--prefs", prefs,
                                          "--screenshot", shot, "--frames", "1"};
        args.insert(args.end(), c.seed.begin(), c.seed.end());
        Result r = s.run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        int logged = 0;
        for (const std::string& l : r.errLines) logged += l == c.line;
        EXPECT_EQ(logged, 1) << r.err;
    }
}

}  // namespace
