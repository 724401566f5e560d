#include "engine/render/DrawPlacement.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kDegrees = 57.29577951308232f;
}

DrawPlacement DrawPlacement::of(const Affine& pose) {
    DrawPlacement d;
    d.centre = pose.t;
    Vec3 x = pose.applyVector({1, 0, 0});
    Vec3 y = pose.applyVector({0, 1, 0});
    d.scaleX = std::hypot(x.x, x.y);
    d.scaleY = std::hypot(y.x, y.y);
    // The turn is read from the y axis, so that mirroring (which reverses x) does not show up as
    // a half turn; a pose that flattens y away falls back on x.
    if (d.scaleY > 0)
        d.rotation = std::atan2(-y.x, y.y) * kDegrees;
    else if (d.scaleX > 0)
        d.rotation = std::atan2(x.y, x.x) * kDegrees;
    d.mirrored = x.x * y.y - x.y * y.x < 0;
    return d;
}

}  // namespace eng
