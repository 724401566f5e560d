/*
 * Computes the rectangles an image is drawn in and reports fill settings that are out of range.
 * The widget's rectangle is first fitted to the sprite's proportions, then cut by a horizontal
 * fill.
 */
#include "engine/ui/Image.h"

#include <string>

#include "engine/content/ContentError.h"

namespace eng {

CanvasRect Image::spriteRect() const {
    CanvasRect r = canvasRect();
    if (!preserveAspect || !sprite || !(sprite->width > 0) || !(sprite->height > 0)) return r;
    const float aspect = sprite->width / sprite->height;
    float w = r.width(), h = r.height();
    // Shrinks the side that is too long: a square sprite in 200 x 100 has aspect 1, so the width
    // drops to 100 and the height stays 100.
    if (w > h * aspect) w = h * aspect;
    else h = w / aspect;
    return CanvasRect::around(r.centre(), w, h);
}

CanvasRect Image::filledRect() const {
    CanvasRect r = spriteRect();
    if (fillMethod != FillHorizontal) return r;
    const float shown = r.width() * fillAmount();
    // The edge at the fill's origin stays put: 200 wide at 0.25 keeps the 50 units next to it.
    if (fillOrigin == 1) r.left = r.right - shown;
    else r.right = r.left + shown;
    return r;
}

void Image::awake() {
    if (fillMethod < FillNone || fillMethod > FillRadial360)
        reportContentError(*this, "fillMethod", "must be 0 (none), 1 (horizontal) or 2 (radial 360), got " +
                                                     std::to_string(fillMethod));
    const int origins = fillMethod == FillHorizontal ? 2 : fillMethod == FillRadial360 ? 4 : 1;
    if (fillMethod != FillNone && (fillOrigin < 0 || fillOrigin >= origins))
        reportContentError(*this, "fillOrigin", "must be from 0 to " + std::to_string(origins - 1) +
                                                     " for this fill method, got " + std::to_string(fillOrigin));
}

}  // namespace eng
