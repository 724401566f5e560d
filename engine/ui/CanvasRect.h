#pragma once
// An upright rectangle in canvas units (1080 x 1920, origin at the centre, y up). Edges belong to
// the rectangle, so a point on the border of two widgets is inside both (the one on top wins).
#include <algorithm>

#include "engine/math/Vec3.h"

namespace eng {

struct CanvasRect {
    float left = 0, bottom = 0, right = 0, top = 0;

    static CanvasRect around(Vec2 centre, float width, float height) {
        return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
    }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    Vec2 centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
    bool contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
    // The overlap of two rectangles; empty (width or height below 0) when they do not meet.
    CanvasRect intersect(const CanvasRect& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right), std::min(top, o.top)};
    }
    bool operator==(const CanvasRect&) const = default;
};

}  // namespace eng
