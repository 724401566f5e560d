#include "platform/sdl/EscapeButton.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace sdl {

namespace {
bool boundToPauseOrContinue(const eng::Button& b) {
    for (const eng::Handler& h : b.onClick)
        if (h.method == "OnPause" || h.method == "Continue") return true;
    return false;
}

// Where a player could tap it: its centre is on the screen and a press there would be its.
bool tappable(const eng::World& world, eng::Button& b) {
    const eng::Vec2 c = b.canvasRect().centre();
    const eng::CanvasRect screen = eng::CanvasRect::around({0, 0}, eng::Canvas::kWidth, eng::Canvas::kHeight);
    return screen.contains(c) && world.ui().buttonAt(world, c) == &b;
}
}  // namespace

eng::Button* EscapeButton::find(eng::World& world) {
    std::vector<eng::Canvas*> canvases = eng::UiSystem::canvasesInDrawOrder(world);
    std::vector<eng::Canvas::Item> items;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        items.clear();
        (*c)->collect(items);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            auto* b = dynamic_cast<eng::Button*>(it->widget);
            if (b && b->canClick() && boundToPauseOrContinue(*b) && tappable(world, *b)) return b;
        }
    }
    return nullptr;
}

bool EscapeButton::press(eng::World& world) {
    eng::Button* b = find(world);
    if (!b) return false;
    world.input().setSelected(&b->gameObject());
    b->click();
    return true;
}

}  // namespace sdl
