#pragma once
// A picture: `sprite` stretched over the widget's rectangle (or fitted inside it, keeping the
// sprite's proportions, with `preserveAspect`), tinted by `color`. Without a sprite it is a plain
// rectangle of the colour. A fill shows part of it: none (all of it), horizontal (from the left
// edge, or the right with fillOrigin 1) or radial 360 (a sweep from fillOrigin 0 bottom, 1 right,
// 2 top, 3 left, clockwise unless fillClockwise is false). The fill amount always lies in 0..1:
// every set clamps it, and reading clamps whatever content or a tool wrote into the field.
// A picture takes no presses unless `raycastTarget` is set (see Widget).
#include "engine/anim/Tintable.h"
#include "engine/content/Assets.h"
#include "engine/math/Color.h"
#include "engine/reflect/FieldRange.h"
#include "engine/ui/Widget.h"

namespace eng {

class Image : public Widget, public Tintable {
public:
    enum FillMethod { FillNone = 0, FillHorizontal = 1, FillRadial360 = 2 };

    const SpriteAsset* sprite = nullptr;
    Color color;
    int fillMethod = FillNone;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    Image() { raycastTarget = false; }

    Color& tint() override { return color; }

    float fillAmount() const { return clampFill(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = clampFill(amount); }
    // 0 for anything below 0 and for a value that is not a number, 1 for anything above 1.
    static float clampFill(float amount) { return amount > 0 ? (amount < 1 ? amount : 1) : 0; }

    // Where the sprite is drawn: the widget's rectangle, or the largest rectangle of the sprite's
    // proportions centred inside it when preserveAspect is set.
    CanvasRect spriteRect() const;
    // The part a horizontal fill shows (the whole sprite rectangle for the other methods).
    CanvasRect filledRect() const;

    void awake() override;

    template <class B>
    static void reflect(B& t) {
        t.template base<Widget>();
        t.field("sprite", &Image::sprite);
        t.field("color", &Image::color);
        t.field("fillAmount", &Image::fillAmount_, FieldRange::unit());
        t.field("fillMethod", &Image::fillMethod, FieldRange{FillNone, FillRadial360});
        t.field("fillOrigin", &Image::fillOrigin, FieldRange{0, 3});   // bottom, right, top, left
        t.field("fillClockwise", &Image::fillClockwise);
        t.field("preserveAspect", &Image::preserveAspect);
    }

private:
    float fillAmount_ = 1;
};

}  // namespace eng
