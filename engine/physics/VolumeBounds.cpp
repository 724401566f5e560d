#include "engine/physics/VolumeBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace eng {

namespace {
// Far more than the few units in the last place by which the exact tests can round (and than the
// 1e-6 a box's point test allows), so the margin never decides anything.
float margin(float cx, float cy, float ex, float ey) {
    return 1e-5f * (1 + std::fabs(cx) + std::fabs(cy) + ex + ey);
}

VolumeBounds box(float cx, float cy, float ex, float ey) {
    float m = margin(cx, cy, ex, ey);
    return {cx - ex - m, cy - ey - m, cx + ex + m, cy + ey + m};
}
}  // namespace

VolumeBounds VolumeBounds::of(const TriggerShape& s) {
    if (s.circle) {
        float r = std::fabs(s.radius);   // the tests square it
        return box(s.centre.x, s.centre.y, r, r);
    }
    return box(s.centre.x, s.centre.y, std::fabs(s.axisX.x) + std::fabs(s.axisY.x),
               std::fabs(s.axisX.y) + std::fabs(s.axisY.y));
}

VolumeBounds VolumeBounds::around(Vec2 p, float radius) {
    float r = std::fabs(radius);
    return box(p.x, p.y, r, r);
}


}  // namespace eng
