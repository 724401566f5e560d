#pragma once
// A button. A press on it (or on a widget below it in the hierarchy that takes presses) selects it
// and a release still over it clicks it, which calls every `onClick` handler in order. A button
// that is not interactable still takes presses, so they never reach the game area, but it is
// never selected and never clicks; nor does one hidden or disabled between press and release.
//
// Its hit area is its own `size`, or, when that is 0 x 0, the area of the first other widget on
// its object (the Image that gives it its look). Drawing shows the look of the moment: the normal,
// pressed or disabled sprite when set (the Image's own sprite otherwise) and the pressed or
// disabled tint over the Image's colour.
#include <vector>

#include "engine/content/Assets.h"
#include "engine/math/Color.h"
#include "engine/reflect/Handler.h"
#include "engine/ui/Widget.h"

namespace eng {

class Button : public Widget {
public:
    using KindClass = Button;
    static constexpr uint32_t kKind = ComponentKind::Button;
    Button() { kinds_ |= kKind; }

    enum class Look { Normal, Pressed, Disabled };

    bool interactable = true;
    std::vector<Handler> onClick;
    const SpriteAsset* normalSprite = nullptr;
    const SpriteAsset* pressedSprite = nullptr;
    const SpriteAsset* disabledSprite = nullptr;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Held down by the pointer, which is still over it (and it can click).
    bool isPressed() const;
    bool canClick() const { return interactable && isActiveAndEnabled(); }
    // Runs every handler in order; one that fails is logged and the rest still run.
    void click();

    Look look() const;
    // The sprite for the current look; `imageSprite` (the Image's own) when that look has none.
    const SpriteAsset* lookSprite(const SpriteAsset* imageSprite) const;
    Color lookTint() const;   // white when normal

    template <class B>
    static void reflect(B& t) {
        t.template base<Widget>();
        t.field("interactable", &Button::interactable);
        t.field("onClick", &Button::onClick);
        t.field("normalSprite", &Button::normalSprite);
        t.field("pressedSprite", &Button::pressedSprite);
        t.field("disabledSprite", &Button::disabledSprite);
        t.field("pressedTint", &Button::pressedTint);
        t.field("disabledTint", &Button::disabledTint);
    }

protected:
    Vec2 area() const override;
};

}  // namespace eng
