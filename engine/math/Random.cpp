#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace eng {

Random::Random(uint32_t seed) : engine_(seed) {}

void Random::seed(uint32_t s) { engine_.seed(s); }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Reject the top values that would make some results more likely than others.
    const uint64_t limit = (uint64_t{1} << 32) / span * span;
    uint64_t draw = engine_();
    while (draw >= limit) {
        draw = engine_();
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    constexpr uint32_t steps = (1u << 24) - 1;  // a float holds 24 bits exactly
    const uint32_t u = static_cast<uint32_t>(engine_() >> 8);
    // The ends are returned as given: arithmetic alone might miss them by a rounding step.
    if (u == 0) {
        return minInclusive;
    }
    if (u == steps) {
        return maxInclusive;
    }
    const double t = static_cast<double>(u) / steps;
    // An explicit fma is rounded once by definition, so no compiler or CPU can fuse or split it
    // differently; double keeps a range like -FLT_MAX..FLT_MAX from overflowing.
    const double width = static_cast<double>(maxInclusive) - static_cast<double>(minInclusive);
    const float value = static_cast<float>(std::fma(t, width, static_cast<double>(minInclusive)));
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    return std::clamp(value, lo, hi);
}

Random& Random::global() {
    static Random generator;
    return generator;
}

}  // namespace eng
