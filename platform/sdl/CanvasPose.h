#pragma once
// Where a widget's object stands on the canvas: its centre, scale, turn and mirroring, so that
// points given relative to the widget's centre (in canvas units, before the object's scale) can be
// carried to the canvas and on to output pixels.
#include <cmath>

#include "engine/math/Vec3.h"
#include "engine/render/DrawPlacement.h"
#include "platform/sdl/CanvasViewport.h"

namespace sdl {

struct CanvasPose {
    eng::Vec2 centre;
    float scaleX = 1, scaleY = 1;
    float cosTurn = 1, sinTurn = 0;
    bool mirrored = false;

    static CanvasPose of(const eng::DrawPlacement& p) {
        constexpr float kRadians = 0.017453292519943295f;
        CanvasPose c;
        c.centre = {p.centre.x, p.centre.y};
        c.scaleX = p.scaleX;
        c.scaleY = p.scaleY;
        c.cosTurn = std::cos(p.rotation * kRadians);
        c.sinTurn = std::sin(p.rotation * kRadians);
        c.mirrored = p.mirrored;
        return c;
    }

    // A point relative to the centre, before scale, to canvas units.
    eng::Vec2 toCanvas(float x, float y) const {
        x *= mirrored ? -scaleX : scaleX;
        y *= scaleY;
        return {centre.x + x * cosTurn - y * sinTurn, centre.y + x * sinTurn + y * cosTurn};
    }
    // The same point with the scale already applied (a rectangle measured on the canvas).
    eng::Vec2 scaledToCanvas(float x, float y) const {
        if (mirrored) x = -x;
        return {centre.x + x * cosTurn - y * sinTurn, centre.y + x * sinTurn + y * cosTurn};
    }
    bool upright() const { return sinTurn == 0 && cosTurn > 0; }
};

}  // namespace sdl
