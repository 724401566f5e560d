#pragma once
// The game's random numbers: one seedable generator. A seed gives the same sequence on every
// platform and compiler (the headless driver's replays and balance runs depend on it), so the
// ranges are derived here from the raw 32-bit Mersenne Twister output rather than through the
// standard distributions, whose results differ between standard libraries.
//
// range(int, int) is half-open, each whole number equally likely (draw 1 or 2: range(1, 3)).
// range(float, float) is closed: both ends can come out (a delay of 9 to 18 s can be exactly 18).
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint32_t seed = 1);
    void seed(uint32_t s);
    int range(int minInclusive, int maxExclusive);        // returns min when max <= min
    float range(float minInclusive, float maxInclusive);  // with max < min the ends swap roles
    static Random& global();  // the game's one generator; main thread only

private:
    std::mt19937 engine_;
};

}  // namespace eng
