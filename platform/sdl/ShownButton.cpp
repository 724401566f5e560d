/*
 * Finds the button a tap would reach for a set of handler names, and clicks it. find() walks the
 * canvases, and the items in each, backwards from draw order, so what is drawn last is tried
 * first; press() acts on the first match and reports whether there was one.
 */
#include "platform/sdl/ShownButton.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace sdl {

namespace {
ShownButton::Observer gObserver;

// One matching handler is enough, whatever else the click calls.
bool boundTo(const eng::Button& b, ShownButton::Methods methods) {
    for (const eng::Handler& h : b.onClick)
        if (std::find(methods.begin(), methods.end(), h.method) != methods.end()) return true;
    return false;
}

// Where a player could tap it: its centre is on the screen and a press there would be its.
bool tappable(const eng::World& world, eng::Button& b) {
    const eng::Vec2 c = b.canvasRect().centre();
    const eng::CanvasRect screen = eng::CanvasRect::around({0, 0}, eng::Canvas::kWidth, eng::Canvas::kHeight);
    return screen.contains(c) && world.ui().buttonAt(world, c) == &b;
}
}  // namespace

eng::Button* ShownButton::find(eng::World& world, Methods methods) {
    std::vector<eng::Canvas*> canvases;
    eng::UiSystem::canvasesInDrawOrder(world, canvases);
    std::vector<eng::Canvas::Item> items;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        items.clear();
        (*c)->collect(items);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            auto* b = eng::componentAs<eng::Button>(it->widget);
            // The hit test comes last, so it is made only for clickable buttons that already have
            // the right handler.
            if (b && b->canClick() && boundTo(*b, methods) && tappable(world, *b)) return b;
        }
    }
    return nullptr;
}

bool ShownButton::press(eng::World& world, Methods methods) {
    eng::Button* b = find(world, methods);
    if (!b) return false;
    // The observer and the selection come before the click because its handlers may change the
    // screen the button belongs to.
    if (gObserver) gObserver(*b);
    world.input().setSelected(&b->gameObject());
    b->click();
    return true;
}

// There is one observer for the whole program: a new one replaces the last, and an empty one turns
// the reports off.
void ShownButton::setObserver(Observer observer) { gObserver = std::move(observer); }

}  // namespace sdl
