/*
 * Turns pointer presses, moves and releases into button clicks and page drags. press() finds the
 * topmost widget under the pointer and remembers the button and the paged list it belongs to;
 * move() decides whether the press becomes a drag, and release() ends it as a click or a drag,
 * never both. Hit testing walks the canvases and their widgets in reverse draw order, so what is
 * seen on top is hit first.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/DrawPlacement.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/Widget.h"

namespace eng {

void UiSystem::canvasesInDrawOrder(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : world.canvases())
        if (canvas->isActiveAndEnabled()) out.push_back(canvas);
    // The world lists them in creation order, so among equal orders the later canvas ends up on top.
    // (An insertion sort: stable, a handful of canvases, and no buffer to allocate.)
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // The strict comparison keeps equal orders in creation order: for 0, 5, 0 the last canvas
        // moves in front of the 5 and stops behind the first 0.
        for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

Widget* UiSystem::topWidgetAt(const World& world, Vec2 pos) const {
    // canvases_ and items_ are scratch buffers refilled by each call, so their contents must not
    // be relied on across hit tests.
    canvasesInDrawOrder(world, canvases_);
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        items_.clear();
        (*c)->collect(items_);
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            Widget* w = it->widget;
            // Widgets that take no presses, or are clipped away at this point, let the search go
            // on to what lies beneath.
            if (w->raycastTarget && it->visibleAt(pos) && w->containsCanvasPoint(pos)) return w;
        }
    }
    return nullptr;
}

GameObject* UiSystem::widgetAt(const World& world, Vec2 pos) const {
    Widget* w = topWidgetAt(world, pos);
    return w ? &w->gameObject() : nullptr;
}

Button* UiSystem::buttonAt(const World& world, Vec2 pos) const {
    Widget* w = topWidgetAt(world, pos);
    return w ? buttonFor(*w) : nullptr;
}

Button* UiSystem::buttonFor(const Widget& w) {
    for (const GameObject* o = &w.gameObject(); o; o = o->parent()) {
        // An inactive button is passed over and the search goes on upwards. The canvas check comes
        // after it, so a button on the canvas object itself is still found.
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
        if (o->getComponent<Canvas>()) break;   // a press never leaves its canvas
    }
    return nullptr;
}

PagedList* UiSystem::listFor(const Widget& w) {
    for (const GameObject* o = &w.gameObject(); o; o = o->parent()) {
        if (auto* l = o->getComponent<PagedList>(); l && l->isActiveAndEnabled()) return l;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

Vec2 UiSystem::canvasCentre(const GameObject& obj) {
    if (auto* w = obj.getComponent<Widget>()) return w->canvasRect().centre();
    Vec3 p = DrawPlacement::of(Canvas::poseInCanvas(obj)).centre;
    return {p.x, p.y};
}

Button* UiSystem::pressedButton() const { return pressedButton_.get(); }

void UiSystem::forget() {
    // cancelDrag puts the list back on its current page; it has to be called before list_ is
    // cleared.
    if (dragging_)
        if (PagedList* l = list_.get()) l->cancelDrag();
    pressedButton_ = nullptr;
    list_ = nullptr;
    overPressed_ = false;
    dragging_ = false;
}

GameObject* UiSystem::press(World& world, Vec2 pos) {
    forget();   // a press whose release never came ends here
    Widget* w = topWidgetAt(world, pos);
    if (!w) {
        world.input().setSelected(nullptr);
        return nullptr;
    }
    Button* b = buttonFor(*w);
    // A button that is not interactable is still remembered below, but clears the selection like a
    // press on no button.
    world.input().setSelected(b && b->interactable ? &b->gameObject() : nullptr);
    pressedButton_ = b;
    list_ = listFor(*w);
    pressPos_ = pos;
    overPressed_ = b != nullptr;
    return &w->gameObject();
}

void UiSystem::move(World& world, Vec2 pos, GameObject*) {
    PagedList* list = list_.get();
    // A list with a single page never starts a drag, so however far the pointer moves the press
    // stays with the button.
    if (!dragging_ && list && list->isActiveAndEnabled() && list->pageCount() > 1) {
        const float dx = pos.x - pressPos_.x, dy = pos.y - pressPos_.y;
        // Compares squares to avoid a root. Movement in any direction counts, vertical too.
        if (dx * dx + dy * dy >= kDragThreshold * kDragThreshold) {
            dragging_ = true;   // the drag takes the press from the button: it will not click
            pressedButton_ = nullptr;
            overPressed_ = false;
            list->beginDrag(pressPos_);   // from where the pointer went down, so the pages keep up with it
        }
    }
    if (dragging_) {
        if (list) list->dragTo(pos);
        return;
    }
    Button* b = pressedButton_.get();
    // Tested afresh on each move, so sliding off the button and back on shows it pressed again.
    overPressed_ = b && buttonAt(world, pos) == b;
}

void UiSystem::release(World& world, Vec2 pos, GameObject*) {
    Button* b = pressedButton_.get();
    PagedList* list = list_.get();
    const bool dragged = dragging_;
    // The press is cleared before endDrag or click runs, so a handler that asks finds no button
    // pressed and may start over without its state being wiped afterwards.
    pressedButton_ = nullptr;
    list_ = nullptr;
    overPressed_ = false;
    dragging_ = false;
    if (dragged) {
        if (list) list->endDrag(pos);
        return;
    }
    // canClick is asked again because the button may have been disabled since the press, and the
    // hit test because another widget may now cover it.
    if (b && b->canClick() && buttonAt(world, pos) == b) b->click();
}

}  // namespace eng
