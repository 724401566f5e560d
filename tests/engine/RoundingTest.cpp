/*
 * Checks three number helpers against tables of inputs and expected results. The two that take a
 * double treat halves differently: roundHalfEven() goes to the even neighbour and returns an int
 * held to the range of int, while formatWhole() goes away from zero and returns text with no such
 * limit. So 12.5 becomes 12 in one and "13" in the other, and they cannot stand in for each other.
 */
#include "engine/math/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Rounding, RoundHalfEven) {
    struct Case {
        double in;
        int out;
    };
    // 0.1f is slightly more than 0.1, so five times its double value lies just above a half and
    // gives 1. Values beyond int stop at its nearest end, infinities included, and NaN gives 0.
    const Case cases[] = {
        {12.5, 12}, {13.5, 14}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {-0.5, 0},
        {12.4, 12}, {12.6, 13}, {-12.6, -13}, {0.0, 0}, {-0.0, 0}, {7.0, 7},
        // the value just below a half must not creep up (the classic floor(v + 0.5) fault)
        {0.49999999999999994, 0}, {2.4999999999999996, 2}, {2.5000000000000004, 3},
        // a float score converted to double keeps its exact value
        {static_cast<double>(12.5f), 12}, {static_cast<double>(0.1f) * 5, 1},
        // the edges of int
        {2147483646.5, 2147483646}, {2147483647.0, kMax}, {2147483647.4, kMax}, {2147483647.5, kMax},
        {-2147483648.0, kMin}, {-2147483648.5, kMin}, {-2147483647.5, -2147483648},
        {4503599627370497.0, kMax}, {1e300, kMax}, {-1e300, kMin}, {kInf, kMax}, {-kInf, kMin},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in), c.out) << "roundHalfEven(" << c.in << ")";
    }
}

TEST(Rounding, FormatWholeRoundsHalvesAwayFromZeroAndNeverWritesMinusZero) {
    struct Case {
        double in;
        const char* out;
    };
    // 123456789 has no exact float; the nearest is 123456792, and that is what must be written.
    const Case cases[] = {
        {12.5, "13"}, {13.5, "14"}, {-12.5, "-13"}, {12.4, "12"}, {0.5, "1"}, {-0.5, "-1"},
        {0.0, "0"}, {-0.0, "0"}, {-0.4, "0"}, {0.49999999999999994, "0"}, {-0.49999999999999994, "0"},
        {999.5, "1000"}, {static_cast<double>(123456789.0f), "123456792"},
        {1e10, "10000000000"}, {-1e15, "-1000000000000000"},
        // Either side of where the digits stop fitting 64 bits, written the same way.
        {8.9e18, "8900000000000000000"}, {-8.9e18, "-8900000000000000000"},
        {1e19, "10000000000000000000"}, {-1e19, "-10000000000000000000"},
        {std::nan(""), "NaN"}, {kInf, "Infinity"}, {-kInf, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatWhole(c.in), c.out) << "formatWhole(" << c.in << ")";
    }
}

TEST(Rounding, ToDecimal) {
    struct Case {
        int in;
        const char* out;
    };
    // kMin has no positive counterpart in int, so its digits cannot be had by simply negating it.
    const Case cases[] = {{0, "0"}, {7, "7"}, {-7, "-7"}, {100, "100"}, {kMax, "2147483647"}, {kMin, "-2147483648"}};
    for (const Case& c : cases) {
        EXPECT_EQ(toDecimal(c.in), c.out);
    }
}

}  // namespace
}  // namespace eng
