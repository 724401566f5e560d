#pragma once
// The UI's side of pointer input, one per world (the world installs it as its pointer target).
//
// Hit testing walks the shown canvases from the top (highest sortingOrder first) and, within one,
// its widgets from the last drawn: the first widget that takes presses (raycastTarget), contains
// the point and is not clipped away by a paged list takes the press. The press then belongs to the
// first enabled Button on that widget's object or above it, if any, and to the first paged list
// there, for dragging.
//
// A press selects the button it belongs to when that button is interactable; any other press (on
// another widget, a non-interactable button, or nothing) clears the selection. A press that no
// widget takes is a tap on the game area. A release still over the pressed button clicks it. Once
// the pointer has moved kDragThreshold from where it went down inside a paged list of more than one
// page, the press turns into a drag of that list and no longer clicks.
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Refs.h"
#include "engine/ui/Canvas.h"

namespace eng {

class Button;
class PagedList;
class Widget;

class UiSystem : public PointerTarget {
public:
    static constexpr float kDragThreshold = 20;   // canvas units

    GameObject* press(World& world, Vec2 pos) override;
    void move(World& world, Vec2 pos, GameObject* pressed) override;
    void release(World& world, Vec2 pos, GameObject* pressed) override;

    // Side-effect-free look-ups for tools and drawing.
    // The object of the widget that a press at `pos` would land on, or nullptr (the game area).
    GameObject* widgetAt(const World& world, Vec2 pos) const;
    Widget* topWidgetAt(const World& world, Vec2 pos) const;
    // The button a press at `pos` would belong to (interactable or not), or nullptr.
    Button* buttonAt(const World& world, Vec2 pos) const;
    // The centre of the object's widget on the canvas (its canvas position when it has none).
    static Vec2 canvasCentre(const GameObject& obj);
    // Shown canvases, bottom first (the order to draw them in), into `out` (emptied first).
    static void canvasesInDrawOrder(const World& world, std::vector<Canvas*>& out);

    // The press in progress.
    Button* pressedButton() const;
    bool pointerOverPressed() const { return overPressed_; }
    bool dragging() const { return dragging_; }

private:
    static Button* buttonFor(const Widget& w);
    static PagedList* listFor(const Widget& w);
    void forget();

    Ref<Button> pressedButton_;
    Ref<PagedList> list_;
    Vec2 pressPos_;
    bool overPressed_ = false;
    bool dragging_ = false;
    mutable std::vector<Canvas*> canvases_;     // reused by hit tests
    mutable std::vector<Canvas::Item> items_;
};

}  // namespace eng
