// A headless run with the sandbox networks is reproducible: the same script, seed and files give
// the same trace, every stage of every ad at the same frame, fills left to chance included.
#include <gtest/gtest.h>

#include "tests/headless/BinaryRun.h"

namespace {

TEST(AdsReproducible, OneScenarioTwentyTimesGivesOneTrace) {
    const std::string dir = std::string(SKYVOLT_SOURCE_DIR) + "/tests/scenarios/ads/mediation/";
    binary_run::Scratch scratch;
    std::string first;
    for (int run = 0; run < 20; ++run) {
        binary_run::Result r = scratch.run({"--headless", "--seed", "7", "--script", dir + "chance.svs", "--ads",
                                            dir + "chance.ads.json", "--content",
                                            std::string(SKYVOLT_SOURCE_DIR) + "/content"});
        ASSERT_EQ(r.status, 0) << r.err;
        if (run == 0) {
            first = r.out;
            EXPECT_NE(first.find("\"event\":\"ad\""), std::string::npos);
        } else {
            ASSERT_EQ(r.out, first) << "run " << run << " differs";
        }
    }
}

}  // namespace
