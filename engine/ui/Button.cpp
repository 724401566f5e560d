/*
 * Derives a button's state each time it is asked for, from its own settings and the UI system's
 * record of the current press, so no pressed flag is stored that could go stale. look() reduces
 * that state to one of three looks, which lookSprite() and lookTint() turn into what is drawn.
 * click() stands apart and just runs the handlers.
 */
#include "engine/ui/Button.h"

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace eng {

bool Button::isPressed() const {
    const UiSystem& ui = world().ui();
    return canClick() && ui.pressedButton() == this && ui.pointerOverPressed() && !ui.dragging();
}

void Button::click() {
    // A copy: a handler may change this button's handlers or remove the button.
    const std::vector<Handler> handlers = onClick;
    for (const Handler& h : handlers) h.call();
}

Button::Look Button::look() const {
    if (!interactable) return Look::Disabled;
    return isPressed() ? Look::Pressed : Look::Normal;
}

const SpriteAsset* Button::lookSprite(const SpriteAsset* imageSprite) const {
    const SpriteAsset* s = nullptr;
    switch (look()) {
        case Look::Normal: s = normalSprite; break;
        case Look::Pressed: s = pressedSprite; break;
        case Look::Disabled: s = disabledSprite; break;
    }
    return s ? s : imageSprite;
}

Color Button::lookTint() const {
    switch (look()) {
        case Look::Normal: break;
        case Look::Pressed: return pressedTint;
        case Look::Disabled: return disabledTint;
    }
    return {};
}

Vec2 Button::area() const {
    // One non-zero side is enough for the button's own size to count, so 200 x 0 stays 200 x 0.
    if (size.x != 0 || size.y != 0) return {size.x, size.y};
    for (const auto& c : gameObject().components())
        if (auto* w = componentAs<Widget>(c.get()); w && w != this && !componentAs<Button>(w))
            return {w->size.x, w->size.y};
    return {0, 0};
}

}  // namespace eng
