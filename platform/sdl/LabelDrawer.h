#pragma once
// Draws text labels from glyph atlases. A label is laid out again only when its revision (text,
// font, size), its rectangle or the pixel size it needs changes; otherwise drawing it is a pass
// over its glyph quads into the geometry batch. Pixel sizes are snapped to steps of about 9%, so a
// label that an animation scales is rendered at a handful of sizes and scaled in between. A label
// with an outline also has its glyphs rendered outlined (SDL_ttf's stroker) into atlases of their
// own; drawing puts its shadow first, then the outline, then the glyphs.
#include <SDL.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/scene/Handle.h"
#include "platform/sdl/CanvasPose.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/DrawLog.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/LabelBake.h"
#include "platform/sdl/RenderThread.h"

namespace eng {
class Text;
struct FontAsset;
}  // namespace eng

namespace sdl {

class LabelDrawer {
public:
    LabelDrawer(RenderThread& render, const CanvasViewport& viewport, GeometryBatch& batch);

    void beginFrame();
    void setDrawLog(DrawLog* log) { log_ = log; }
    // False when there was nothing to draw (no font, empty text, fully transparent).
    bool draw(const eng::Text& label, const CanvasPose& pose);
    // Makes ready what drawing `label` at `scale` (its pose's, in canvas units) will need: the
    // glyphs of its font at that size (and outline) for its text, its `alsoShows` and the digits,
    // and, in small type (pages up to kFullSetPageHeight), every printable ASCII character, since
    // code changes texts (a score line, a timer); and, for a label of the scene, its layout's
    // place, kept until the next beginPlanning (a hidden panel may show only after a long while).
    // So a label that shows or changes later renders and allocates nothing.
    void prepare(const eng::Text& label, float scale, bool ofTheScene);
    // A new scene is being made ready: what the last one kept may go once unused.
    void beginPlanning();
    static constexpr long kSettleFrames = 8;
    // Pages this high or lower hold type small enough for the full printable set to cost little
    // (a few hundred kilobytes a size); the count-down's would cost tens of megabytes. The same
    // small type as keeps its coverage for baking.
    static constexpr int kFullSetPageHeight = GlyphAtlas::kCoveragePageHeight;
    static constexpr int kBakeMaxSide = 1024;   // a label baked is at most this many pixels a side
    int layouts() const { return layoutsMade_; }   // how many times a label was laid out
    int bakes() const { return bakesMade_; }        // how many times a label was baked
    int bakedDraws() const { return bakedDraws_; }  // how many draws were one baked quad

    // The code points of UTF-8 text; a malformed byte reads as U+FFFD.
    static void decodeUtf8(const std::string& text, std::vector<Uint32>& out);
    static int snappedPixelSize(float pixels);
    // The outline's width in atlas pixels for a label drawn from glyphs of `pixelSize`: at least
    // one pixel when there is an outline at all.
    static int outlinePixels(float outlineWidth, int fontSize, int pixelSize);

private:
    using Quad = GlyphQuad;
    struct Layout {
        eng::Handle owner;
        long revision = -1;
        int pixelSize = 0;
        float width = 0, height = 0;
        int alignment = -1;
        float outlineWidth = 0;
        int pendingSize = 0;   // a new pixel size asked for since pendingSince
        long pendingSince = 0;
        GlyphAtlas* atlas = nullptr;
        const std::string* fontFile = nullptr;
        std::vector<Quad> quads;
        GlyphAtlas* outlineAtlas = nullptr;
        std::vector<Quad> outlineQuads;   // the same glyphs outlined; empty without an outline
        long lastUsed = 0;
        bool kept = false;   // prepared for the scene: not dropped when unused
        long generation = -1;   // a new one at every layout: what a bake shows depends on it
        // A label of the scene is drawn from a texture of its own, made for the pixel size it was
        // prepared at, once it has looked the same for two frames running (a label whose colours
        // are being animated stays on the glyphs, rather than being composed again every frame).
        LabelBake bake;
        int bakePixelSize = 0;
        LabelBake::Key lastKey, failedKey;
    };
    GlyphAtlas* atlasFor(const eng::FontAsset& font, int pixelSize, int outline = 0);
    int nearestAtlasSize(const eng::FontAsset& font, int wanted) const;   // 0: none near enough
    // Whether `layout` is `label` laid out at `pixelSize` as it stands now (text, font, size, rectangle).
    static bool laidOutFor(const Layout& layout, const eng::Text& label, int pixelSize);
    void layOut(const eng::Text& label, Layout& layout, int pixelSize);   // placeGlyphs, counted
    void placeGlyphs(const eng::Text& label, Layout& layout, int pixelSize);
    // Makes the texture a label of the scene is baked into: room for its rectangle and its text
    // as laid out now, with its shadow and outline.
    void reserveBake(const eng::Text& label, Layout& layout);
    void dropUnused();
    // Puts quads into the batch, moved by (dx, dy) label units, in one colour.
    void emit(const std::vector<Quad>& quads, const GlyphAtlas& atlas, const CanvasPose& pose, SDL_Color c, float dx,
              float dy, bool snap);
    void emitQuad(const Quad& q, const CanvasPose& pose, SDL_Color c, float dx, float dy, bool snap);

    RenderThread& render_;
    const CanvasViewport& viewport_;
    GeometryBatch& batch_;
    DrawLog* log_ = nullptr;
    FontLocator fonts_;
    // By font, outline width in pixels (0: none) and pixel size, so that the plain atlases of a font
    // stand side by side for nearestAtlasSize.
    std::map<std::tuple<const eng::FontAsset*, int, int>, std::unique_ptr<GlyphAtlas>> atlases_;
    std::unordered_map<const eng::Text*, Layout> layouts_;
    std::vector<Uint32> codepoints_;
    LabelBake::Scratch scratch_;
    long frame_ = 0;
    int layoutsMade_ = 0;
    long generations_ = 0;
    int bakesMade_ = 0;
    int bakedDraws_ = 0;
};

}  // namespace sdl
