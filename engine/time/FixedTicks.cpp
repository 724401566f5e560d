#include "engine/time/FixedTicks.h"

#include <algorithm>
#include <cmath>

namespace eng {

int FixedTicks::advance(double realSeconds) {
    double dt = std::clamp(realSeconds, 0.0, kMaxTicks * kTick);
    const double whole = std::round(dt / kTick) * kTick;
    if (std::abs(dt - whole) < kSnap) dt = whole;
    carried_ += dt;
    // The tolerance keeps a sum of snapped ticks from falling a rounding short of the next one.
    const int due = std::min(kMaxTicks, static_cast<int>(std::floor(carried_ / kTick + 1e-9)));
    carried_ = std::clamp(carried_ - due * kTick, 0.0, kTick * (1 - 1e-9));
    return due;
}

}  // namespace eng
