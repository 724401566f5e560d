#pragma once
// A label composed once into a texture of its own: its shadow, outline and glyphs in their
// colours, so that drawing it is one quad instead of two triangles a glyph and layer. Software
// renderers (llvmpipe without a GPU) pay per triangle on the main thread, and a screen of labels
// is most of a frame's triangles.
//
// The composition is done on the CPU from the glyph atlases' coverage, straight alpha, layer over
// layer, so the texture drawn with ordinary blending puts on screen what the layers drawn one by
// one would (to a level of rounding), on any renderer, without switching render targets. The
// texture is made while a scene is being made ready (reserve) and only filled again later (make),
// so a label whose text changes allocates nothing.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/RenderThread.h"

namespace sdl {

// A glyph's quad in a label, in canvas units relative to the label's centre, y up, before the
// object's scale; its source on an atlas page in texture coordinates.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    int page;
};

class LabelBake {
public:
    // What a texture shows; drawing it stands for drawing the layers only while this is the same.
    struct Key {
        long layout = -1;         // the layout's generation (text, font, size, rectangle)
        Uint32 fill = 0, shadow = 0, outline = 0;   // RGBA; 0 alpha: the layer is not drawn
        float shadowX = 0, shadowY = 0;
        bool operator==(const Key&) const = default;
    };
    struct Layer {
        const std::vector<GlyphQuad>* quads;
        const GlyphAtlas* atlas;
        SDL_Color color;
        float dx, dy;   // canvas units
    };
    // Working memory shared by every bake of a drawer, grown only by reserve.
    struct Scratch {
        std::vector<float> premultiplied;   // RGBA a pixel
        std::vector<Uint32> pixels;         // ARGB8888
    };

    // Makes a texture of `width` x `height` pixels whose top-left corner sits at (left, top) canvas
    // units from the label's centre, `unitsPerPixel` apart. False when the renderer cannot.
    bool reserve(RenderThread& render, int width, int height, float left, float top, float unitsPerPixel,
                 Scratch& scratch);
    bool reserved() const { return texture_ != nullptr; }
    bool holds(const Key& key) const { return holds_ && key == key_; }
    // Composes the layers, in order, into the texture. False (and nothing held) when a glyph falls
    // outside it: the text outgrew the room made for it.
    bool make(const Layer* layers, int count, const Key& key, Scratch& scratch);
    void forget() { holds_ = false; }   // the texture's pixels are gone (a renderer reset)

    SDL_Texture* texture() const { return texture_.get(); }
    // The texture as a quad in the label's units, for drawing like a glyph.
    GlyphQuad quad() const {
        return {left_, top_, left_ + float(width_) * unitsPerPixel_, top_ - float(height_) * unitsPerPixel_, 0, 0, 1, 1, 0};
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::unique_ptr<SDL_Texture, RenderThread::Destroy> texture_;
    int width_ = 0, height_ = 0;
    float left_ = 0, top_ = 0, unitsPerPixel_ = 1;
    Key key_;
    bool holds_ = false;
};

}  // namespace sdl
