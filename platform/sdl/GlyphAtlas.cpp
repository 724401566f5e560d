#include "platform/sdl/GlyphAtlas.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/log/Log.h"

namespace sdl {

namespace {
// Said once a glyph and size: the atlas keeps the blank glyph it falls back to.
void reportGlyph(Uint32 codepoint, int lineHeight, const std::string& why) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(codepoint));
    eng::Log::error(std::string("font atlas: glyph ") + name + " at " + std::to_string(lineHeight) +
                    " px is left blank: " + why);
}
}  // namespace

GlyphAtlas::GlyphAtlas(RenderThread& render, TTF_Font* font, int outline)
    : render_(render), font_(font), outline_(outline) {
    TTF_SetFontOutline(font_, outline_);
    lineHeight_ = TTF_FontHeight(font_);
    ascent_ = TTF_FontAscent(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
    TTF_SetFontOutline(font_, 0);
    // Pages are strips one glyph cell high, so a big count-down font costs a few small textures
    // rather than one huge one.
    pageHeight_ = 16;
    while (pageHeight_ < lineHeight_ + 2 * outline_ + 2 && pageHeight_ < 2048) pageHeight_ *= 2;
    pageWidth_ = std::clamp(pageHeight_ * 8, 512, 2048);
}

GlyphAtlas::~GlyphAtlas() {
    render_.run([&](SDL_Renderer*) {
        for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
    });
}

int GlyphAtlas::kerning(Uint32 previous, Uint32 codepoint) const {
    if (!previous) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, codepoint);
}

bool GlyphAtlas::place(int w, int h, int& page, SDL_Rect& at) {
    if (w > pageWidth_ || h > pageHeight_) return false;
    if (pages_.empty() || penX_ + w > pageWidth_) {   // next page
        SDL_Texture* t = nullptr;
        render_.run([&](SDL_Renderer* r) {
            t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pageWidth_, pageHeight_);
            if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        });
        if (!t) return false;
        // The page is not cleared (a big font's page is megabytes, uploaded while the first frame
        // waits): each glyph goes in with a frame of clear pixels, all that filtering at its edges
        // ever samples.
        pages_.push_back(t);
        if (hasCoverage()) coverage_.emplace_back(size_t(pageWidth_) * size_t(pageHeight_), Uint8(0));
        penX_ = 0;
    }
    page = int(pages_.size()) - 1;
    at = {penX_, 0, w, h};
    penX_ += w + 2;   // a gap, so filtering never bleeds from a neighbour
    return true;
}

void GlyphAtlas::upload(int page, const SDL_Rect& at, const SDL_Surface& argb) {
    // The glyph with a clear pixel on each side that lies on the page.
    const int left = at.x > 0 ? 1 : 0, right = at.x + at.w < pageWidth_ ? 1 : 0, below = at.h < pageHeight_ ? 1 : 0;
    const int w = at.w + left + right, h = at.h + below;
    framed_.assign(size_t(w) * size_t(h), 0);
    for (int y = 0; y < at.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) + y * argb.pitch);
        std::copy(row, row + at.w, framed_.begin() + std::ptrdiff_t(size_t(y) * size_t(w) + size_t(left)));
    }
    const SDL_Rect framed{at.x - left, at.y, w, h};
    render_.run([&](SDL_Renderer*) { SDL_UpdateTexture(pages_[size_t(page)], &framed, framed_.data(), w * 4); });
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(Uint32 codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = advance;
        // SDL_ttf starts a one-glyph surface at the pen or at the ink, whichever is further left,
        // and an outline widens it by the outline on each side.
        g.offsetX = std::min(0, minx) - outline_;
        TTF_SetFontOutline(font_, outline_);
        SDL_Surface* s = maxx > minx ? TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255}) : nullptr;
        TTF_SetFontOutline(font_, 0);
        if (maxx > minx && !s) reportGlyph(codepoint, lineHeight_, TTF_GetError());
        if (s) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            SDL_Rect at;
            int page;
            if (!argb) {
                reportGlyph(codepoint, lineHeight_, SDL_GetError());
            } else if (place(argb->w, argb->h, page, at)) {
                upload(page, at, *argb);
                Uint8* cover = hasCoverage() ? coverage_[size_t(page)].data() : nullptr;
                for (int y = 0; cover && y < argb->h; ++y) {
                    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                    for (int x = 0; x < argb->w; ++x)
                        cover[size_t(at.y + y) * size_t(pageWidth_) + size_t(at.x + x)] = Uint8(row[x] >> 24);
                }
                g.page = page;
                g.source = at;
            } else if (argb->w > pageWidth_ || argb->h > pageHeight_) {
                const std::string glyphSize = std::to_string(argb->w) + "x" + std::to_string(argb->h);
                const std::string pageSize = std::to_string(pageWidth_) + "x" + std::to_string(pageHeight_);
                reportGlyph(codepoint, lineHeight_, "it is " + glyphSize + " px, larger than a page of " + pageSize);
            } else {
                reportGlyph(codepoint, lineHeight_, std::string("no page texture: ") + SDL_GetError());
            }
            if (argb) SDL_FreeSurface(argb);
        }
    } else {
        reportGlyph(codepoint, lineHeight_, TTF_GetError());
    }
    return glyphs_.emplace(codepoint, g).first->second;
}

}  // namespace sdl
