/*
 * Steps a 64-bit state by one multiply and add per draw and scrambles the state from before the
 * step into 32 bits; the float draws are scaled from those.
 */
#include "engine/render/ParticleRandom.h"

namespace eng {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;
}  // namespace

void ParticleRandom::seed(uint32_t s) {
    state_ = 0;
    next();
    state_ += s;
    next();
}

uint32_t ParticleRandom::next() {
    uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for 32 bits, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, never 1.
float ParticleRandom::unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float ParticleRandom::range(float lo, float hi) { return lo + (hi - lo) * unit(); }

}  // namespace eng
