#pragma once
// SDL's clip rectangle, set so that one covering the whole output is no clip at all: the same
// pixels, but without a scissor test, which a software renderer (llvmpipe, without a GPU) pays for
// on the main thread for every draw, about 7 % of a frame's drawing.
#include <SDL.h>

#include <cmath>

#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/RenderList.h"

namespace sdl {

inline void setClipRect(RenderList& list, const SDL_Rect& clip, int outputWidth, int outputHeight) {
    const bool everything = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= outputWidth && clip.y + clip.h >= outputHeight;
    list.setClip(everything ? nullptr : &clip);
}

// Clips to the canvas's rectangle in whole output pixels, so that nothing spills into the bars;
// returns that rectangle.
inline SDL_Rect clipToCanvas(RenderList& list, const CanvasViewport& viewport) {
    const SDL_Rect canvas{int(std::floor(viewport.left())), int(std::floor(viewport.top())), int(std::ceil(viewport.width())),
                          int(std::ceil(viewport.height()))};
    setClipRect(list, canvas, viewport.outputWidth(), viewport.outputHeight());
    return canvas;
}

}  // namespace sdl
