/*
 * Fits the fixed-size canvas into the output and converts between the two. resize() derives the
 * scale and bar sizes that the conversions depend on, so it must run whenever the window or output
 * changes.
 */
#include "platform/sdl/CanvasViewport.h"

#include <algorithm>

namespace sdl {

void CanvasViewport::resize(int windowW, int windowH, int outputW, int outputH) {
    // At least one pixel, so the scale never becomes zero and the conversions can divide by it.
    outputW_ = std::max(1, outputW);
    outputH_ = std::max(1, outputH);
    pointToPixelX_ = windowW > 0 ? float(outputW_) / float(windowW) : 1.0f;
    pointToPixelY_ = windowH > 0 ? float(outputH_) / float(windowH) : 1.0f;
    // The tighter axis decides: a 1080 x 2400 output gives scale 1, left 0 and top 240.
    scale_ = std::min(outputW_ / kCanvasWidth, outputH_ / kCanvasHeight);
    left_ = (outputW_ - kCanvasWidth * scale_) / 2;
    top_ = (outputH_ - kCanvasHeight * scale_) / 2;
}

eng::Vec2 CanvasViewport::canvasFromPoint(float x, float y) const {
    float px = x * pointToPixelX_, py = y * pointToPixelY_;
    return {(px - left_) / scale_ - kCanvasWidth / 2, kCanvasHeight / 2 - (py - top_) / scale_};
}

eng::Vec2 CanvasViewport::canvasFromNormalised(float nx, float ny) const {
    float px = nx * outputW_, py = ny * outputH_;
    return {(px - left_) / scale_ - kCanvasWidth / 2, kCanvasHeight / 2 - (py - top_) / scale_};
}

bool CanvasViewport::insideCanvas(eng::Vec2 c) const {
    return c.x >= -kCanvasWidth / 2 && c.x <= kCanvasWidth / 2 && c.y >= -kCanvasHeight / 2 && c.y <= kCanvasHeight / 2;
}

}  // namespace sdl
