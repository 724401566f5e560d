/*
 * Finds a widget's canvas and computes its rectangle afresh on each call, from the object's pose
 * and the overridable area.
 */
#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/render/DrawPlacement.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

Widget::~Widget() = default;

Canvas* Widget::canvas() const { return Canvas::of(gameObject()); }

CanvasRect Widget::canvasRect() const {
    DrawPlacement p = DrawPlacement::of(Canvas::poseInCanvas(gameObject()));
    Vec2 a = area();
    // An area width of -40 counts as 40.
    return CanvasRect::around({p.centre.x, p.centre.y}, std::fabs(a.x) * p.scaleX, std::fabs(a.y) * p.scaleY);
}

}  // namespace eng
