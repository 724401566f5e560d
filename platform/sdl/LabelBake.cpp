/*
 * Composes a label's coloured glyph layers on the CPU and keeps the result in one texture. reserve
 * comes first: it makes the texture, records where it sits in label units and grows the shared
 * scratch buffers. make then blends the layers into the float buffer, converts the sums to
 * straight-alpha pixels and uploads them. holds_ is lowered at the start of both and raised again
 * only after a successful upload, so a failed step leaves nothing that passes for a finished
 * label.
 */
#include "platform/sdl/LabelBake.h"

#include <algorithm>
#include <cmath>

namespace sdl {

bool LabelBake::reserve(RenderThread& render, int width, int height, float left, float top, float unitsPerPixel,
                        Scratch& scratch) {
    holds_ = false;
    if (width <= 0 || height <= 0) return false;
    // A texture of the same size is kept and merely refilled later; only its placement below
    // changes.
    if (!texture_ || width_ != width || height_ != height) {
        texture_.reset();
        SDL_Texture* made = nullptr;
        // The lambda writes to a local through a reference, so run must have finished before made
        // is read.
        render.run([&](SDL_Renderer* r) {
            made = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
            if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        });
        texture_ = {made, RenderThread::Destroy{&render}};
        if (!texture_) return false;
    }
    width_ = width;
    height_ = height;
    left_ = left;
    top_ = top;
    unitsPerPixel_ = unitsPerPixel;
    const size_t pixels = size_t(width) * size_t(height);
    // The buffers only grow, since other bakes share them; they may be larger than this label
    // needs.
    if (scratch.pixels.size() < pixels) scratch.pixels.resize(pixels);
    if (scratch.premultiplied.size() < 4 * pixels) scratch.premultiplied.resize(4 * pixels);
    return true;
}

bool LabelBake::make(const Layer* layers, int count, const Key& key, Scratch& scratch) {
    holds_ = false;
    if (!texture_) return false;
    const size_t pixels = size_t(width_) * size_t(height_);
    if (scratch.pixels.size() < pixels || scratch.premultiplied.size() < 4 * pixels) return false;
    float* acc = scratch.premultiplied.data();
    std::fill(acc, acc + 4 * pixels, 0.0f);
    const float k = unitsPerPixel_;
    for (int l = 0; l < count; ++l) {
        const Layer& layer = layers[l];
        if (layer.color.a == 0) continue;
        const float r = layer.color.r / 255.0f, g = layer.color.g / 255.0f, b = layer.color.b / 255.0f;
        const float a = layer.color.a / 255.0f;
        const int pageWidth = layer.atlas->pageWidth(), pageHeight = layer.atlas->pageHeight();
        for (const GlyphQuad& q : *layer.quads) {
            // The glyph's cell on its page, and where its top-left corner lands in the texture:
            // on a whole pixel, as an upright label's glyphs land on screen.
            const int sx = int(std::lround(q.u0 * float(pageWidth))), sy = int(std::lround(q.v0 * float(pageHeight)));
            const int sw = int(std::lround((q.u1 - q.u0) * float(pageWidth)));
            const int sh = int(std::lround((q.v1 - q.v0) * float(pageHeight)));
            const int dx = int(std::lround((q.x0 + layer.dx - left_) / k));
            const int dy = int(std::lround((top_ - (q.y0 + layer.dy)) / k));
            // Giving up here leaves the texture's pixels untouched, because the upload comes last;
            // only scratch memory is half written.
            if (dx < 0 || dy < 0 || dx + sw > width_ || dy + sh > height_) return false;
            const Uint8* cover = layer.atlas->coverage(q.page);
            for (int y = 0; y < sh; ++y) {
                const Uint8* src = cover + size_t(sy + y) * size_t(pageWidth) + size_t(sx);
                float* dst = acc + 4 * (size_t(dy + y) * size_t(width_) + size_t(dx));
                for (int x = 0; x < sw; ++x, dst += 4) {
                    if (!src[x]) continue;
                    // Premultiplied "over": white at full alpha with coverage 51 gives sa 0.2, so
                    // on an empty pixel all four channels become 0.2, and on a filled one 0.8 of
                    // the old value stays.
                    const float sa = a * float(src[x]) / 255.0f, keep = 1 - sa;
                    dst[0] = r * sa + dst[0] * keep;
                    dst[1] = g * sa + dst[1] * keep;
                    dst[2] = b * sa + dst[2] * keep;
                    dst[3] = sa + dst[3] * keep;
                }
            }
        }
    }
    // Straight alpha for SDL's ordinary blending.
    Uint32* out = scratch.pixels.data();
    const auto level = [](float v) { return Uint32(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (size_t i = 0; i < pixels; ++i) {
        const float* p = acc + 4 * i;
        const float alpha = p[3];
        if (alpha <= 0) {
            out[i] = 0;
            continue;
        }
        // Dividing by alpha undoes the premultiplying: a red sum of 0.2 at alpha 0.2 becomes 255
        // with alpha 51. Zero alpha was handled above, as it cannot be divided by.
        out[i] = level(alpha) << 24 | level(p[0] / alpha) << 16 | level(p[1] / alpha) << 8 | level(p[2] / alpha);
    }
    // On the renderer's thread the texture was made on, which its deleter knows.
    RenderThread& render = *texture_.get_deleter().render;
    int status = 0;
    render.run([&](SDL_Renderer*) { status = SDL_UpdateTexture(texture_.get(), nullptr, out, width_ * 4); });
    if (status != 0) return false;
    key_ = key;
    holds_ = true;
    return true;
}

}  // namespace sdl
