#pragma once
// The root of a UI tree: a screen-space overlay of 1080 x 1920 reference units with its origin at
// the centre and y up, scaled to the window by the platform. Objects under a canvas place their
// widgets in canvas units through their transforms (the canvas object itself sits at the origin).
//
// Canvases draw and take presses by `sortingOrder`, higher on top; among equal orders the one
// created later is on top. Within a canvas, objects draw in hierarchy order (a parent before its
// children, earlier siblings first), so later siblings and deeper objects are on top. A canvas
// inside another one is drawn and hit as a canvas of its own, by its own `sortingOrder`, in the
// outermost canvas's units. A paged list clips what lies under it to its own rectangle.
#include <vector>

#include "engine/reflect/FieldRange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasRect.h"

namespace eng {

class Widget;

class Canvas : public Component {
public:
    using KindClass = Canvas;
    static constexpr uint32_t kKind = ComponentKind::Canvas;
    Canvas() { kinds_ |= kKind; }

    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;

    int sortingOrder = 0;
    bool overlay = true;   // screen space; the only kind there is

    // A shown widget in draw order, with the clip that the paged lists above it put on it.
    struct Item {
        Widget* widget = nullptr;
        CanvasRect clip;
        bool clipped = false;
        bool visibleAt(Vec2 p) const { return !clipped || clip.contains(p); }
    };
    // Appends this canvas's shown widgets (enabled, on objects shown in the hierarchy) in draw
    // order, leaving out canvases nested inside it.
    void collect(std::vector<Item>& out) const;

    // The nearest canvas on `obj` or above it, and the outermost one; nullptr outside any canvas.
    static Canvas* of(const GameObject& obj);
    static Canvas* rootOf(const GameObject& obj);
    // `obj`'s pose in canvas units: its world pose seen from its outermost canvas.
    static Affine poseInCanvas(const GameObject& obj);
    // The same for a caller that has the outermost canvas already (rootOf(obj); nullptr: none),
    // drawing a canvas's widgets, which all share it.
    static Affine poseInCanvas(const GameObject& obj, const Canvas* root);

    void awake() override;

    template <class B>
    static void reflect(B& t) {
        t.field("sortingOrder", &Canvas::sortingOrder, FieldRange::sortingOrder());
        t.field("overlay", &Canvas::overlay);
    }

private:
    void collectFrom(const GameObject& obj, std::vector<Item>& out, const CanvasRect* clip) const;
};

}  // namespace eng
