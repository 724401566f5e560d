#pragma once
// An axis-aligned rectangle around a trigger shape, a little larger than the shape, for the trigger
// system's broad phase: rectangles that are apart can hold no overlapping shapes (nor a contained
// point), whatever the rounding of the exact tests.
#include "engine/math/Vec3.h"

namespace eng {

struct TriggerShape;

struct VolumeBounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    static VolumeBounds of(const TriggerShape& s);
    static VolumeBounds around(Vec2 p, float radius);
    // False only when they are apart; a bound with a non-finite edge meets everything, as the
    // exact tests let such a shape meet everything.
    bool meets(const VolumeBounds& o) const {
        return !(maxX < o.minX || o.maxX < minX || maxY < o.minY || o.maxY < minY);
    }
    bool finite() const {
        // A non-finite edge makes the difference NaN, and NaN compares false.
        return maxX - minX < kHuge && maxY - minY < kHuge;
    }

private:
    static constexpr float kHuge = 3.0e38f;
};

}  // namespace eng
