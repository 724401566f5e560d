/*
 * Builds the flat world shapes of box and circle volumes and tests them against points and each
 * other. placeShape carries a volume's offset and size through its object's world transform;
 * contains and overlaps then need only the finished shapes. Shapes that just touch count as
 * overlapping.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace eng {

namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }

// Projection radius of a box onto a unit axis.
float project(const TriggerShape& box, Vec2 axis) {
    // Each half-extent adds the length of its shadow: (2, 0) and (0, 1) on the axis (0.6, 0.8)
    // give 1.2 + 0.8 = 2.
    return std::fabs(dot(box.axisX, axis)) + std::fabs(dot(box.axisY, axis));
}

Vec2 unit(Vec2 v) {
    float l = std::sqrt(dot(v, v));
    // A side of zero length has no direction; the x axis stands in and avoids a division by zero.
    return l > 0 ? Vec2{v.x / l, v.y / l} : Vec2{1, 0};
}

bool boxBox(const TriggerShape& a, const TriggerShape& b) {
    // One axis on which the centres lie further apart than both projection radii together proves
    // the boxes separate. With radii 1 and 2, centres 3 apart still meet and centres 3.1 apart do
    // not.
    Vec2 d = sub(b.centre, a.centre);
    const Vec2 axes[4] = {unit(a.axisX), unit(a.axisY), unit(b.axisX), unit(b.axisY)};
    for (Vec2 ax : axes)
        if (std::fabs(dot(d, ax)) > project(a, ax) + project(b, ax)) return false;
    return true;
}

// Closest point of a box to p, in world coordinates.
Vec2 closestOnBox(const TriggerShape& box, Vec2 p) {
    Vec2 d = sub(p, box.centre);
    Vec2 out = box.centre;
    for (Vec2 axis : {box.axisX, box.axisY}) {
        float len = std::sqrt(dot(axis, axis));
        if (len == 0) continue;
        Vec2 u{axis.x / len, axis.y / len};
        // Clamping stops at the box's edge: with a half-length of 2, a point 5 along the axis
        // gives 2, while one at 1.5 keeps its place.
        float t = std::clamp(dot(d, u), -len, len);
        out.x += u.x * t;
        out.y += u.y * t;
    }
    return out;
}

}  // namespace

bool TriggerShape::contains(Vec2 p) const {
    if (circle) {
        Vec2 d = sub(p, centre);
        return dot(d, d) <= radius * radius;
    }
    Vec2 c = closestOnBox(*this, p);
    Vec2 d = sub(p, c);
    // A point inside is rebuilt from its parts along the axes and may differ by rounding, so a
    // distance up to 1e-6 (1e-12 squared) counts as none.
    return dot(d, d) <= 1e-12f;
}

bool TriggerShape::overlaps(const TriggerShape& o) const {
    if (circle && o.circle) {
        Vec2 d = sub(o.centre, centre);
        float r = radius + o.radius;
        return dot(d, d) <= r * r;
    }
    if (!circle && !o.circle) return boxBox(*this, o);
    // Sorts a mixed pair into circle and box, so one test serves both call orders.
    const TriggerShape& c = circle ? *this : o;
    const TriggerShape& b = circle ? o : *this;
    Vec2 d = sub(c.centre, closestOnBox(b, c.centre));
    return dot(d, d) <= c.radius * c.radius;
}

// Every field of the shape is written, as a fresh one would have it where a kind does not use it.
void BoxCollider::placeShape(TriggerShape& s) const {
    const Affine& m = transform().localToWorld();
    Vec3 c = m.apply(offset);
    // size is the full width, hence the half. Only x and y of the result are kept below, so a box
    // turned about y narrows in the plane.
    Vec3 ax = m.applyVector({size.x * 0.5f, 0, 0});
    Vec3 ay = m.applyVector({0, size.y * 0.5f, 0});
    s.circle = false;
    s.centre = {c.x, c.y};
    s.axisX = {ax.x, ax.y};
    s.axisY = {ay.x, ay.y};
    s.radius = 0;
}

void CircleCollider::placeShape(TriggerShape& s) const {
    const Affine& m = transform().localToWorld();
    Vec3 c = m.apply(offset);
    Vec3 ax = m.applyVector({1, 0, 0});
    Vec3 ay = m.applyVector({0, 1, 0});
    // The shape stays a circle under uneven scale by taking the larger stretch: radius 0.5 scaled
    // by 2 and 3 becomes 1.5.
    float k = std::max(std::sqrt(ax.x * ax.x + ax.y * ax.y), std::sqrt(ay.x * ay.x + ay.y * ay.y));
    s.circle = true;
    s.centre = {c.x, c.y};
    s.axisX = {};
    s.axisY = {};
    s.radius = radius * k;
}

}  // namespace eng
