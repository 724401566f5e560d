#pragma once
// Where the 1080 x 1920 canvas sits in the window: scaled to fit, centred, with bars on the two
// sides that do not fit (letterboxing). Converts window points (as mouse events report them) and
// normalised touch positions into canvas units (origin at the centre, y up), and canvas units into
// output pixels (which differ from points on a high-DPI screen).
#include "engine/math/Vec3.h"

namespace sdl {

class CanvasViewport {
public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

    // windowW/H in points, outputW/H in pixels (the renderer's output size).
    void resize(int windowW, int windowH, int outputW, int outputH);

    // The canvas rectangle in output pixels.
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return kCanvasWidth * scale_; }
    float height() const { return kCanvasHeight * scale_; }
    float pixelsPerUnit() const { return scale_; }   // output pixels per canvas unit
    int outputWidth() const { return outputW_; }
    int outputHeight() const { return outputH_; }

    eng::Vec2 canvasFromPoint(float x, float y) const;        // window points
    eng::Vec2 canvasFromNormalised(float nx, float ny) const;  // 0..1 across the window (touch)
    bool insideCanvas(eng::Vec2 c) const;

    // Canvas units to output pixels (y down).
    float pixelX(float canvasX) const { return left_ + (canvasX + kCanvasWidth / 2) * scale_; }
    float pixelY(float canvasY) const { return top_ + (kCanvasHeight / 2 - canvasY) * scale_; }

private:
    int outputW_ = 1, outputH_ = 1;
    float pointToPixelX_ = 1, pointToPixelY_ = 1;
    float scale_ = 1;
    float left_ = 0, top_ = 0;
};

}  // namespace sdl
