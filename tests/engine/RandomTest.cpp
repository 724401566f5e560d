#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace eng {
namespace {

// Replays and balance runs need a seed to give the same numbers everywhere. These values come
// from a separate reference of the same derivation (the generator's published algorithm, exact
// rational arithmetic), so a change of derivation or a platform difference shows up here.
TEST(Random, ASeedGivesTheSameNumbersOnEveryPlatform) {
    Random r(20240601);
    const std::vector<int> ints = {175, 238, 179, 94, 249, 102};
    for (int expected : ints) {
        EXPECT_EQ(r.range(80, 250), expected);
    }
    for (int expected : {1, 2, 1, 2, 2, 2}) {
        EXPECT_EQ(r.range(1, 3), expected);
    }
    for (int expected : {-1258852138, -656321548, 684005982}) {
        EXPECT_EQ(r.range(INT_MIN, INT_MAX), expected);
    }
    for (float expected : {13.857736587524414f, 12.44839859008789f, 11.603255271911621f, 16.36233901977539f}) {
        EXPECT_EQ(r.range(9.0f, 18.0f), expected);
    }
    for (float expected : {0.24739408493041992f, 0.5172878503799438f, 0.4030362367630005f}) {
        EXPECT_EQ(r.range(0.1f, 0.7f), expected);
    }
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random a(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(a.range(0, 1000));
    }
    a.seed(7);
    Random b(8);
    int sameAsOtherSeed = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.range(0, 1000), first[i]);
        sameAsOtherSeed += b.range(0, 1000) == first[i];
    }
    EXPECT_LT(sameAsOtherSeed, 3);
}

TEST(Random, WholeNumbersCoverTheHalfOpenRangeEvenly) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{1, 3}, {0, 5}, {80, 250}, {-3, 2}};
    Random r(99);
    for (const Case& c : cases) {
        const int span = c.max - c.min;
        const int draws = 2000 * span;
        std::vector<int> counts(span, 0);
        for (int i = 0; i < draws; ++i) {
            int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[v - c.min];
        }
        for (int k = 0; k < span; ++k) {
            // 2000 expected per value; a fixed seed makes this exact, the bound only allows noise
            EXPECT_NEAR(counts[k], 2000, 250) << c.min << ".." << c.max << " value " << (c.min + k);
        }
    }
}

TEST(Random, EmptyOrReversedWholeRangeGivesItsMinimum) {
    Random r;
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 3), 5);
    EXPECT_EQ(r.range(INT_MAX, INT_MIN), INT_MAX);
    for (int i = 0; i < 1000; ++i) {
        int v = r.range(INT_MIN, INT_MAX);
        EXPECT_NE(v, INT_MAX);
    }
}

TEST(Random, RealsStayInTheClosedRangeAndSpreadOverIt) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{9.0f, 18.0f}, {0.1f, 0.7f}, {-1.0f, 1.0f}, {18.0f, 9.0f}, {-FLT_MAX, FLT_MAX}};
    Random r(3);
    for (const Case& c : cases) {
        const float lo = std::fmin(c.min, c.max);
        const float hi = std::fmax(c.min, c.max);
        double sum = 0;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            float v = r.range(c.min, c.max);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        const double mid = (static_cast<double>(lo) + hi) / 2;
        const double width = static_cast<double>(hi) - lo;
        EXPECT_NEAR(sum / draws, mid, width * 0.01) << c.min << ".." << c.max;
    }
    EXPECT_EQ(r.range(4.5f, 4.5f), 4.5f);
}

// The first draw after these seeds is the lowest and the highest raw value; the ends must then
// come out exactly, since a delay "from 9 to 18 s, both ends possible" can be exactly 18.
TEST(Random, BothEndsOfARealRangeComeOutExactly) {
    constexpr uint32_t lowestFirstDraw = 68341133;
    constexpr uint32_t highestFirstDraw = 14784396;
    struct Case {
        float min, max;
    };
    const Case cases[] = {{9.0f, 18.0f}, {0.1f, 0.7f}, {0.05f, 0.15f}, {-3.3f, 1e7f}, {18.0f, 9.0f}};
    for (const Case& c : cases) {
        Random low(lowestFirstDraw);
        EXPECT_EQ(low.range(c.min, c.max), c.min);
        Random high(highestFirstDraw);
        EXPECT_EQ(high.range(c.min, c.max), c.max);
    }
}

TEST(Random, GlobalIsOneSharedGenerator) {
    Random::global().seed(42);
    int first = Random::global().range(0, 1000000);
    Random::global().seed(42);
    EXPECT_EQ(&Random::global(), &Random::global());
    EXPECT_EQ(Random::global().range(0, 1000000), first);
    EXPECT_EQ(Random(42).range(0, 1000000), first);
}

}  // namespace
}  // namespace eng
