#pragma once
// SDL's clip rectangle, set so that one covering the whole output is no clip at all: the same
// pixels, but without a scissor test, which a software renderer (llvmpipe, without a GPU) pays for
// on the main thread for every draw, about 7 % of a frame's drawing.
#include <SDL.h>

namespace sdl {

inline void setClipRect(SDL_Renderer* renderer, const SDL_Rect& clip, int outputWidth, int outputHeight) {
    const bool everything = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= outputWidth && clip.y + clip.h >= outputHeight;
    SDL_RenderSetClipRect(renderer, everything ? nullptr : &clip);
}

}  // namespace sdl
