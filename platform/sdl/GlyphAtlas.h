#pragma once
// The glyphs of one font at one pixel size (and outline width), rendered once by SDL_ttf into
// atlas textures (strips one glyph cell high) as they are first needed. Labels are drawn glyph by glyph from the atlas, so a
// label whose text changes (the score, every few frames) costs no rendering and no allocation once
// its characters have been seen.
#include <SDL.h>
#include <SDL_ttf.h>

#include <unordered_map>
#include <vector>

#include "platform/sdl/RenderThread.h"

namespace sdl {

class GlyphAtlas {
public:

    struct Glyph {
        int page = -1;        // -1: nothing to draw (a space, or a character the font lacks)
        SDL_Rect source{};    // in the page
        int offsetX = 0;      // where the source's left edge sits relative to the pen
        int advance = 0;
    };

    GlyphAtlas(RenderThread& render, TTF_Font* font, int outline);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph& glyph(Uint32 codepoint);
    int kerning(Uint32 previous, Uint32 codepoint) const;
    SDL_Texture* page(int index) const { return pages_[size_t(index)]; }
    // A page's coverage (the glyphs' alpha), one byte a pixel, rows pageWidth() long: a label
    // baked into a texture of its own (LabelBake) is composed from it. Kept for small type only:
    // the count-down's big glyphs would cost megabytes, and it is drawn while it pops in and out.
    static constexpr int kCoveragePageHeight = 128;
    bool hasCoverage() const { return pageHeight_ <= kCoveragePageHeight; }
    const Uint8* coverage(int index) const { return coverage_[size_t(index)].data(); }
    TTF_Font* font() const { return font_; }
    int outline() const { return outline_; }
    int lineHeight() const { return lineHeight_; }   // the glyphs' cell height
    int ascent() const { return ascent_; }
    int lineSkip() const { return lineSkip_; }
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }

private:
    bool place(int w, int h, int& page, SDL_Rect& at);
    void upload(int page, const SDL_Rect& at, const SDL_Surface& argb);

    RenderThread& render_;
    TTF_Font* font_;
    int outline_;
    int lineHeight_, ascent_, lineSkip_;
    int pageWidth_, pageHeight_;
    std::unordered_map<Uint32, Glyph> glyphs_;
    std::vector<SDL_Texture*> pages_;
    std::vector<std::vector<Uint8>> coverage_;
    std::vector<Uint32> framed_;   // a glyph being uploaded, with its frame
    int penX_ = 0;   // where the next glyph goes on the last page
};

}  // namespace sdl
