// The desktop's display frames turned into world frames of exactly 1/60 s.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/time/FixedTicks.h"

using eng::FixedTicks;

namespace {

// The world frames each display frame runs, for display frames of these lengths.
std::vector<int> run(FixedTicks& ticks, const std::vector<double>& frames) {
    std::vector<int> due;
    for (double f : frames) due.push_back(ticks.advance(f));
    return due;
}

TEST(FixedTicksTest, DisplayFramesBecomeWorldFramesWhateverTheirRate) {
    struct Case {
        const char* what;
        double frame;       // seconds
        double jitter;      // added and taken away by turns
        int expectFrames;   // world frames over 600 display frames
    };
    const Case cases[] = {
        // A 60 Hz display that jitters by a fraction of a millisecond still runs one a frame.
        {"60 Hz, steady", 1.0 / 60, 0, 600},
        {"60 Hz, jittering", 1.0 / 60, 0.0004, 600},
        {"30 Hz", 1.0 / 30, 0, 1200},
        {"144 Hz", 1.0 / 144, 0, 250},
        {"50 Hz", 1.0 / 50, 0, 720},
    };
    for (const Case& c : cases) {
        FixedTicks ticks;
        std::vector<double> frames;
        for (int i = 0; i < 600; ++i) frames.push_back(c.frame + (i % 2 ? c.jitter : -c.jitter));
        const std::vector<int> due = run(ticks, frames);
        EXPECT_EQ(std::accumulate(due.begin(), due.end(), 0), c.expectFrames) << c.what;
        if (c.frame == 1.0 / 60) {
            for (int d : due) ASSERT_EQ(d, 1) << c.what;
        }
        EXPECT_GE(ticks.blend(), 0.0) << c.what;
        EXPECT_LT(ticks.blend(), 1.0) << c.what;
    }
}

TEST(FixedTicksTest, TheBlendIsHowFarRealTimeHasGotPastTheLastWorldFrame) {
    FixedTicks ticks;
    EXPECT_EQ(ticks.advance(0.25 / 60), 0);
    EXPECT_NEAR(ticks.blend(), 0.25, 1e-9);
    EXPECT_EQ(ticks.advance(1.0 / 60), 1);
    EXPECT_NEAR(ticks.blend(), 0.25, 1e-9);
    EXPECT_EQ(ticks.advance(0.5 / 60), 0);
    EXPECT_NEAR(ticks.blend(), 0.75, 1e-9);
    EXPECT_EQ(ticks.advance(0.25 / 60), 1);
    EXPECT_NEAR(ticks.blend(), 0.0, 1e-9);
}

TEST(FixedTicksTest, AStallIsNotMadeUpAndTimeDoesNotRunBackwards) {
    FixedTicks ticks;
    EXPECT_EQ(ticks.advance(5.0), FixedTicks::kMaxTicks);   // a dragged window: a third of a second, no more
    EXPECT_EQ(ticks.advance(1.0 / 60), 1);                   // and nothing owed afterwards
    EXPECT_EQ(ticks.advance(-1.0), 0);
    EXPECT_EQ(ticks.advance(1.0 / 60), 1);
}

}  // namespace
