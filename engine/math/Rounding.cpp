#include "engine/math/Rounding.h"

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
    // The value is whole, so "%.0f" only writes its digits (exactly, however large).
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

std::string toDecimal(int v) { return std::to_string(v); }

}  // namespace eng
