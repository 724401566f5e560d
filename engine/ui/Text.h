#pragma once
// A text label: `text` in `font` at `fontSize` (canvas units), tinted by `color` (which animation
// can drive), laid out in the widget's rectangle, aligned left, centred or right. "\n" breaks a
// line. Style (bold and the like) comes with the font. Labels do not take presses unless
// `raycastTarget` is set.
//
// A label that must read over any background carries an outline (`outlineWidth` canvas units
// around every glyph, in `outlineColor`) and/or a drop shadow (the label's shape, outline
// included, moved by `shadowOffset` canvas units, y up, in `shadowColor`). Both follow the
// label's own alpha, so a label that fades takes them along. A width of 0 or an offset of
// (0, 0) draws none.
#include <string>

#include "engine/anim/Tintable.h"
#include "engine/content/Assets.h"
#include "engine/math/Color.h"
#include "engine/reflect/FieldRange.h"
#include "engine/ui/Widget.h"

namespace eng {

class Text : public Widget, public Tintable {
public:
    enum Alignment { Left = 0, Centre = 1, Right = 2 };

    std::string text;
    const FontAsset* font = nullptr;
    int fontSize = 48;
    Color color;
    int alignment = Centre;
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    Vec3 shadowOffset;   // x, y; z unused
    Color shadowColor{0, 0, 0, 0.5f};

    bool hasOutline() const { return outlineWidth > 0 && outlineColor.a > 0; }
    bool hasShadow() const { return (shadowOffset.x != 0 || shadowOffset.y != 0) && shadowColor.a > 0; }

    Text() { raycastTarget = false; }

    Color& tint() override { return color; }
    // Goes up by one each time it is read after the text, font or size changed, so that drawing
    // lays the label out again only when it has to. The colour is not part of it (it only tints).
    long revision() const;

    void awake() override;

    template <class B>
    static void reflect(B& t) {
        t.template base<Widget>();
        t.field("text", &Text::text);
        t.field("font", &Text::font);
        // Pixels of the 1920-unit-high canvas: a glyph taller than the screen shows nothing.
        t.field("fontSize", &Text::fontSize, FieldRange{1, 2048});
        t.field("color", &Text::color);
        t.field("alignment", &Text::alignment, FieldRange{Left, Right});
        t.field("outlineWidth", &Text::outlineWidth, FieldRange{0, 512});   // a quarter of the largest font size
        t.field("outlineColor", &Text::outlineColor);
        t.field("shadowOffset", &Text::shadowOffset, FieldRange::coordinate());
        t.field("shadowColor", &Text::shadowColor);
    }

private:
    mutable long revision_ = 0;
    mutable bool seen_ = false;
    mutable std::string seenText_;
    mutable const FontAsset* seenFont_ = nullptr;
    mutable int seenSize_ = 0;
};

}  // namespace eng
