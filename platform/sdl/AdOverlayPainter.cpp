/*
 * Turns shapes, sprites and texts placed in canvas units into pixel commands on a render list.
 * Texts are costly to make, so render keeps each one as a texture under its line, font, pixel
 * size, colour and outline, and text draws from there. beginFrame has to be called once a frame:
 * it advances the counter that marks entries as used and drops those left unused too long.
 * Textures for texts are made and destroyed through render_, which supplies the SDL renderer.
 */
#include "platform/sdl/AdOverlayPainter.h"

#include <cmath>
#include <vector>

#include "engine/content/ContentLibrary.h"

namespace sdl {

namespace {
// A text last drawn in frame 10 is dropped in frame 131, the first where the difference exceeds
// 120.
constexpr long kForgetTextAfter = 120;   // frames
constexpr SDL_Color kInk{0x1c, 0x18, 0x36, 0xff};
constexpr float kPi = 3.14159265f;
}  // namespace

AdOverlayPainter::AdOverlayPainter(RenderThread& render, RenderList& list, const CanvasViewport& viewport,
                                   SpriteCache& sprites, eng::ContentLibrary& content)
    : render_(render), list_(list), viewport_(viewport), sprites_(sprites), content_(content) {}

AdOverlayPainter::~AdOverlayPainter() {
    // The lambda reads texts_ by reference, so it has to finish before the members are destroyed.
    render_.run([&](SDL_Renderer*) {
        for (auto& [key, r] : texts_)
            if (r.texture) SDL_DestroyTexture(r.texture);
    });
}

void AdOverlayPainter::beginFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kForgetTextAfter) {
            render_.destroy(it->second.texture);
            // erase returns the following entry, so the loop goes on without touching the removed
            // one.
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void AdOverlayPainter::fill(SDL_Color c) {
    list_.setDrawColor(c.r, c.g, c.b, c.a);
    list_.fillRect({viewport_.left(), viewport_.top(), viewport_.width(), viewport_.height()});
}

void AdOverlayPainter::sprite(const std::string& name, float cx, float cy, float w, float h) {
    const eng::SpriteAsset* asset = content_.sprite(name);
    // An unknown sprite, or one without a texture, is simply not drawn.
    if (!asset) return;
    const float k = viewport_.pixelsPerUnit();
    SDL_Texture* t = sprites_.texture(*asset, w * k, h * k);
    if (!t) return;
    // The rectangle starts at its top left corner, and since canvas y grows upwards the top edge
    // is cy + h / 2.
    SDL_FRect dst{viewport_.pixelX(cx - w / 2), viewport_.pixelY(cy + h / 2), w * k, h * k};
    list_.copy(t, dst);
}

void AdOverlayPainter::roundedRect(float cx, float cy, float w, float h, float radius, SDL_Color c) {
    // A fan from the centre round the outline: straight sides joined by quarter circles.
    constexpr int kStepsPerCorner = 8;
    // Corner circles larger than half the shorter side would overlap: a 100 by 40 strip asked for
    // radius 24 gets 20.
    radius = std::min(radius, std::min(w, h) / 2);
    std::vector<SDL_Vertex> v;
    std::vector<int> index;
    v.push_back({{viewport_.pixelX(cx), viewport_.pixelY(cy)}, c, {0, 0}});
    // Each row is the centre of a corner's circle and the angle its arc starts at, going
    // anticlockwise from the top right. The order matters, because the straight sides arise from
    // joining one arc's end to the next one's start.
    const float corners[4][3] = {{cx + w / 2 - radius, cy + h / 2 - radius, 0},
                                 {cx - w / 2 + radius, cy + h / 2 - radius, kPi / 2},
                                 {cx - w / 2 + radius, cy - h / 2 + radius, kPi},
                                 {cx + w / 2 - radius, cy - h / 2 + radius, 3 * kPi / 2}};
    for (const auto& corner : corners)
        for (int i = 0; i <= kStepsPerCorner; ++i) {
            // Both ends of the arc are included, giving 9 points a corner, 36 on the outline and
            // 37 with the centre. At radius 0 the 9 fall together and the shape is a plain
            // rectangle.
            const float a = corner[2] + (kPi / 2) * float(i) / kStepsPerCorner;
            v.push_back({{viewport_.pixelX(corner[0] + radius * std::cos(a)), viewport_.pixelY(corner[1] + radius * std::sin(a))},
                         c,
                         {0, 0}});
        }
    const int ring = int(v.size()) - 1;
    for (int i = 0; i < ring; ++i) {
        index.push_back(0);
        index.push_back(1 + i);
        // The remainder closes the outline: for the last i, 35, it leads back to vertex 1.
        index.push_back(1 + (i + 1) % ring);
    }
    list_.geometry(nullptr, v.data(), int(v.size()), index.data(), int(index.size()));
}

// An entry is stored even when the font is missing or the line is empty, with no texture in it, so
// a text that cannot be made is not tried again while it keeps being asked for.
AdOverlayPainter::Rendered* AdOverlayPainter::render(const Key& key) {
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const auto& [line, fontName, pixels, rgba, outlined] = key;
    Rendered r;
    r.lastUsed = frame_;
    const eng::FontAsset* asset = content_.font(fontName);
    TTF_Font* font = asset ? fonts_.font(*asset, pixels) : nullptr;
    if (font && !line.empty()) {
        // Undoes the packing in text: 0xffd34eff gives red ff, green d3, blue 4e and alpha ff.
        const SDL_Color colour{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
        // A twelfth of the text size but at least one pixel: 48 gives 4, and 10 gives 1.
        const int outline = outlined ? std::max(1, pixels / 12) : 0;
        // The outline setting stays on the font object, so it is cleared before the face is drawn
        // and again after the ring.
        TTF_SetFontOutline(font, 0);
        SDL_Surface* face = TTF_RenderUTF8_Blended(font, line.c_str(), colour);
        SDL_Surface* out = face;
        if (face && outline) {
            TTF_SetFontOutline(font, outline);
            SDL_Surface* ring = TTF_RenderUTF8_Blended(font, line.c_str(), kInk);
            TTF_SetFontOutline(font, 0);
            if (ring) {
                // The outlined text is larger by the outline's width on each side; this offset
                // puts the face in its middle.
                SDL_Rect at{outline, outline, face->w, face->h};
                SDL_SetSurfaceBlendMode(face, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(face, nullptr, ring, &at);
                SDL_FreeSurface(face);
                // The ring now holds the face as well and becomes the one surface left to free.
                // Had it failed, out would still be the plain face.
                out = ring;
            }
        }
        if (out) {
            // r and out are captured by reference and out is freed just below, so this counts on
            // run returning only once the texture is made.
            render_.run([&](SDL_Renderer* renderer) { r.texture = SDL_CreateTextureFromSurface(renderer, out); });
            r.w = out->w;
            r.h = out->h;
            SDL_FreeSurface(out);
        }
    }
    return &texts_.emplace(key, r).first->second;
}

void AdOverlayPainter::text(const std::string& line, const std::string& font, float size, float cx, float cy,
                            SDL_Color c, bool outlined) {
    // The size follows the viewport's scale, so after a resize the texts are made anew and the old
    // ones age out. Below 6 pixels they stop shrinking.
    const int pixels = std::max(6, int(std::lround(size * viewport_.pixelsPerUnit())));
    const Uint32 rgba = Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a;
    Rendered* r = render(Key{line, font, pixels, rgba, outlined});
    if (!r || !r->texture) return;
    // The texture is drawn at its own pixel size, centred on the point, without scaling.
    SDL_FRect dst{viewport_.pixelX(cx) - r->w / 2.0f, viewport_.pixelY(cy) - r->h / 2.0f, float(r->w), float(r->h)};
    list_.copy(r->texture, dst);
}

}  // namespace sdl
