#pragma once
// The base of everything a canvas shows: a rectangle of `size` (width, height in canvas units)
// centred on its object, stretched by the object's scale. `raycastTarget` says whether it takes
// presses: a press on it never reaches the game area, whatever the widget does with it. Only what
// acts on a press takes it by default (buttons and paged lists); pictures and labels let presses
// through to what lies under them, unless content sets it (a screen-wide picture behind a modal
// window, so that the menu under the window cannot be pressed).
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasRect.h"

namespace eng {

class Canvas;

class Widget : public Component {
public:
    Vec3 size;   // x width, y height; z unused
    bool raycastTarget = true;

    ~Widget() override = 0;   // only its kinds exist

    // The nearest canvas on this object or above it; nullptr when the widget is outside any.
    Canvas* canvas() const;
    // Where the widget sits on the canvas now (centre of its object, its area times the object's scale).
    CanvasRect canvasRect() const;
    bool containsCanvasPoint(Vec2 p) const { return canvasRect().contains(p); }

    template <class B>
    static void reflect(B& t) {
        t.field("size", &Widget::size, FieldRange::extent());
        t.field("raycastTarget", &Widget::raycastTarget);
    }

protected:
    // The area before scaling; a button without a size of its own borrows another widget's.
    virtual Vec2 area() const { return {size.x, size.y}; }
};

}  // namespace eng
