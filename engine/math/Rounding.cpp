#include "engine/math/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace eng {

int roundHalfEven(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    // Explicit rather than nearbyint, which follows whatever rounding mode the FPU is left in.
    double whole = std::floor(v);
    const double fraction = v - whole;  // exact: whole and v share their high bits
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    constexpr double maxInt = std::numeric_limits<int>::max();
    constexpr double minInt = std::numeric_limits<int>::min();
    if (whole >= maxInt) {
        return std::numeric_limits<int>::max();
    }
    if (whole <= minInt) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(whole);
}

std::string formatWhole(double v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v > 0 ? "Infinity" : "-Infinity";
    }
    const double whole = std::round(v);  // halves away from zero
    if (whole == 0.0) {
        return "0";  // also for -0.4, whose rounding is -0
    }
    // A whole value that fits 64 bits is its integer's digits (the score, every frame it rises:
    // no formatting machinery).
    if (std::fabs(whole) < 9.0e18) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole)).ptr;
        return std::string(digits, end);
    }
    // Beyond that "%.0f" writes its digits, exactly, however large.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

std::string toDecimal(int v) { return std::to_string(v); }

}  // namespace eng
