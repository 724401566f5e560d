#pragma once
// A text label: `text` in `font` at `fontSize` (canvas units), tinted by `color` (which animation
// can drive), laid out in the widget's rectangle, aligned left, centred or right. "\n" breaks a
// line. Style (bold and the like) comes with the font. Labels do not take presses unless
// `raycastTarget` is set.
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
    }

private:
    mutable long revision_ = 0;
    mutable bool seen_ = false;
    mutable std::string seenText_;
    mutable const FontAsset* seenFont_ = nullptr;
    mutable int seenSize_ = 0;
};

}  // namespace eng
