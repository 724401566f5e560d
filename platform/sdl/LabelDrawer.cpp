/*
 * Turns text labels into textured quads in the geometry batch. prepare rasterizes glyphs, lays a
 * scene's label out and reserves its bake texture ahead of time; draw picks a pixel size, lays the
 * label out again if something changed, and then emits either the one baked quad or the shadow,
 * outline and glyph quads. Layouts are keyed by label address and checked against the label's
 * handle, while atlases are shared by all labels of a font and pointed to by the layouts.
 * codepoints_ and scratch_ are working memory that calls overwrite. beginPlanning has to precede
 * the prepare calls of a new scene, as it clears the marks they set.
 */
#include "platform/sdl/LabelDrawer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/ui/Text.h"

namespace sdl {

namespace {
constexpr long kForgetAfterFrames = 600;   // a label not drawn for this long gives its layout up
constexpr size_t kQuadsKept = 64;          // a prepared layout's room, in glyphs

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

LabelDrawer::LabelDrawer(RenderThread& render, const CanvasViewport& viewport, GeometryBatch& batch)
    : render_(render), viewport_(viewport), batch_(batch) {
    // decodeUtf8 clears this vector but keeps its capacity, so texts of up to 256 code points
    // decode without allocating.
    codepoints_.reserve(256);
}

void LabelDrawer::beginFrame() {
    // The sweep runs once every 600 frames, so an unkept layout goes between 601 and 1200 frames
    // after its last draw: one drawn at frame 600 survives the sweep at 1200 and is dropped at
    // 1800.
    if (++frame_ % kForgetAfterFrames == 0) dropUnused();
}

void LabelDrawer::dropUnused() {
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // Erasing a layout also destroys its bake texture. The atlases stay, since other layouts
        // may point to them. A kept layout may never have been drawn, with lastUsed still 0, so
        // the flag is tested first.
        if (!it->second.kept && it->second.lastUsed < frame_ - kForgetAfterFrames) it = layouts_.erase(it);
        else ++it;
    }
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits: C3 A9
// gives 3, then 3 << 6 | 0x29 = 0xE9.
void LabelDrawer::decodeUtf8(const std::string& text, std::vector<Uint32>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        int extra = -1;
        Uint32 cp = 0;
        if (b < 0x80) extra = 0, cp = b;
        else if ((b & 0xE0) == 0xC0) extra = 1, cp = b & 0x1F;
        else if ((b & 0xF0) == 0xE0) extra = 2, cp = b & 0x0F;
        else if ((b & 0xF8) == 0xF0) extra = 3, cp = b & 0x07;
        // A sequence cut off by the end of the text fails here, before its missing bytes would be
        // read.
        bool ok = extra >= 0 && i + size_t(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + size_t(k)] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the one bad byte is skipped, so a good character right after it still decodes:
            // C3 41 gives U+FFFD and then 'A'.
            ++i;
        } else {
            out.push_back(cp);
            i += size_t(extra) + 1;
        }
    }
}

// Rounds the base-2 logarithm to eighths, which gives eight sizes to a doubling: 50 has logarithm
// 5.64, goes to 5.625 and comes out as 49. Written as a negation, the first test also sends NaN to
// 1.
int LabelDrawer::snappedPixelSize(float pixels) {
    if (!(pixels >= 1)) return 1;
    int p = int(std::lround(std::exp2(std::round(std::log2(pixels) * 8) / 8)));
    return std::clamp(p, 1, 512);
}

int LabelDrawer::outlinePixels(float outlineWidth, int fontSize, int pixelSize) {
    if (!(outlineWidth > 0) || fontSize <= 0) return 0;
    // Scales the width from font units to atlas pixels: 2 at font size 40 drawn from 49-pixel
    // glyphs is 2.45, so 2. A thin outline that would round to 0 stays at 1.
    return std::max(1, int(std::lround(outlineWidth * float(pixelSize) / float(fontSize))));
}

void LabelDrawer::beginPlanning() {
    // Nothing is freed here. Labels prepared again get their mark back, and the rest become
    // subject to the sweep in dropUnused.
    for (auto& [label, layout] : layouts_) layout.kept = false;
}

// Uses the same size and outline arithmetic as draw, so that the atlases made here are the ones
// draw looks up. The scale given must therefore match the one the label will be drawn at.
void LabelDrawer::prepare(const eng::Text& label, float scale, bool ofTheScene) {
    if (!label.font || label.fontSize <= 0) return;
    const int pixelSize = snappedPixelSize(float(label.fontSize) * scale * viewport_.pixelsPerUnit());
    const int outline = outlinePixels(label.outlineWidth, label.fontSize, pixelSize);
    const auto fill = [&](GlyphAtlas& atlas) {
        for (const std::string* text : {&label.text, &label.alsoShows}) {
            decodeUtf8(*text, codepoints_);
            for (Uint32 cp : codepoints_) atlas.glyph(cp);
        }
        const bool small = atlas.pageHeight() <= kFullSetPageHeight;
        for (Uint32 cp = small ? ' ' : '0'; cp <= (small ? '~' : '9'); ++cp) atlas.glyph(cp);
    };
    // The atlases must be in the map before the loop below, which fills those it finds there. Keys
    // sort by font first, so that loop meets the plain and the outlined ones of this font alike.
    atlasFor(*label.font, pixelSize);
    if (outline > 0) atlasFor(*label.font, pixelSize, outline);
    // Every size of the font made so far gets them too: a label drawn at another size for a moment
    // when the scene began (the count-down popping in) made that size then, and shows there again.
    for (auto it = atlases_.lower_bound({label.font, 0, 0}); it != atlases_.end() && std::get<0>(it->first) == label.font; ++it)
        if (it->second) fill(*it->second);
    // Filling the atlases left the code points of the last text in the shared vector, and the room
    // below is reckoned from the label's own text.
    decodeUtf8(label.text, codepoints_);
    if (!ofTheScene) return;
    Layout& layout = layouts_[&label];
    // The map key is an address, which a new label may have taken over from a destroyed one. The
    // handle tells them apart, and the old layout is then replaced whole, its texture included.
    if (layout.owner != label.handle()) {
        layout = Layout();
        layout.owner = label.handle();
    }
    layout.kept = true;
    // Room for twice the present text, but at least 64 glyphs: 40 code points reserve 80 quads. A
    // text growing within that does not reallocate.
    const size_t room = std::max(kQuadsKept, 2 * codepoints_.size());
    layout.quads.reserve(room);
    if (outline > 0) layout.outlineQuads.reserve(room);
    // Calls placeGlyphs directly, so preparing does not count in layouts(). It must come before
    // reserveBake, which reads the layout's atlas, pixel size and quads.
    if (!laidOutFor(layout, label, pixelSize)) placeGlyphs(label, layout, pixelSize);
    reserveBake(label, layout);
}

void LabelDrawer::reserveBake(const eng::Text& label, Layout& layout) {
    // make reads the atlases' coverage, so without it no texture is reserved and draw stays with
    // the glyph quads.
    if (!layout.atlas || !layout.atlas->hasCoverage() || (layout.outlineAtlas && !layout.outlineAtlas->hasCoverage()) ||
        label.fontSize <= 0)
        return;
    const float k = float(label.fontSize) / float(layout.pixelSize);   // canvas units a pixel
    // The rectangle, the glyphs as laid out now (a text that code changes stays near its
    // rectangle), and the same moved by the shadow's offset.
    float left = -label.size.x / 2, right = label.size.x / 2, top = label.size.y / 2, bottom = -label.size.y / 2;
    // An empty outline list adds nothing here. With y up, y0 is a quad's top and y1 its bottom.
    for (const std::vector<Quad>* quads : {&layout.quads, &layout.outlineQuads})
        for (const Quad& q : *quads) {
            left = std::min(left, q.x0);
            right = std::max(right, q.x1);
            top = std::max(top, q.y0);
            bottom = std::min(bottom, q.y1);
        }
    if (label.hasShadow()) {
        // The box must hold both the label and its shadow, so each edge moves only outward: an
        // offset of (3, -2) widens the right by 3 and the bottom by 2.
        left += std::min(0.0f, label.shadowOffset.x);
        right += std::max(0.0f, label.shadowOffset.x);
        top += std::max(0.0f, label.shadowOffset.y);
        bottom += std::min(0.0f, label.shadowOffset.y);
    }
    // Two pixels on every side, so a glyph cell that rounds outward in LabelBake::make still
    // passes its bounds check.
    const float margin = 2 * k;
    left -= margin, right += margin, top += margin, bottom -= margin;
    // The corner a whole number of pixels from the first glyph's, so the glyphs land on whole
    // pixels of the texture as they would on screen.
    if (!layout.quads.empty()) {
        const Quad& first = layout.quads.front();
        // Rounding the distance up moves the corner outward, so no room is lost. With k = 2, a
        // first glyph at -50 and left at -61, the distance of 5.5 pixels becomes 6 and left
        // becomes -62.
        left = first.x0 - std::ceil((first.x0 - left) / k) * k;
        top = first.y0 + std::ceil((top - first.y0) / k) * k;
    }
    // Compared as floats first: a rectangle of any size (or none) must not overflow an int.
    const float width = std::ceil((right - left) / k), height = std::ceil((top - bottom) / k);
    // The negated test also refuses NaN. A label refused here is still drawn, from its glyph
    // quads.
    if (!(width >= 1 && height >= 1 && width <= float(kBakeMaxSide) && height <= float(kBakeMaxSide))) return;
    // The pixel size is recorded only on success; draw compares it with the layout's own before it
    // uses the texture.
    if (layout.bake.reserve(render_, int(width), int(height), left, top, k, scratch_)) layout.bakePixelSize = layout.pixelSize;
    // A default key has layout -1, while generations count from 1, so the next draw matches
    // neither key and composing waits for a second one.
    layout.lastKey = layout.failedKey = LabelBake::Key();
}

int LabelDrawer::nearestAtlasSize(const eng::FontAsset& font, int wanted) const {
    // The smallest size at or above the one wanted (scaled down, up to a quarter), else the
    // largest below it (scaled up, at most twice).
    const auto plain = [&](auto it) { return std::get<0>(it->first) == &font && std::get<1>(it->first) == 0 && it->second; };
    // Within one font and outline width the map is sorted by size, so the two candidates are
    // neighbours here. plain rejects a neighbour that belongs to another font, has an outline or
    // holds no atlas.
    auto above = atlases_.lower_bound({&font, 0, wanted});
    if (above != atlases_.end() && plain(above) && std::get<2>(above->first) <= 4 * wanted) return std::get<2>(above->first);
    if (above != atlases_.begin()) {
        auto below = std::prev(above);
        // For a wanted size of 49, glyphs of 25 pixels still qualify since 50 >= 49, while 24
        // would be stretched too far.
        if (plain(below) && 2 * std::get<2>(below->first) >= wanted) return std::get<2>(below->first);
    }
    return 0;
}

GlyphAtlas* LabelDrawer::atlasFor(const eng::FontAsset& font, int pixelSize, int outline) {
    auto key = std::make_tuple(&font, outline, pixelSize);
    auto it = atlases_.find(key);
    if (it != atlases_.end()) return it->second.get();
    TTF_Font* f = fonts_.font(font, pixelSize);
    std::unique_ptr<GlyphAtlas> atlas = f ? std::make_unique<GlyphAtlas>(render_, f, outline) : nullptr;
    // A null atlas is stored as well, so a size whose font could not be had is not asked for
    // again. The pointer returned belongs to the map and stays valid while the entry does, as
    // inserting others does not move it.
    return atlases_.emplace(key, std::move(atlas)).first->second.get();
}

namespace {
// A glyph's quad with its top-left corner at (x0, y0) label units, k label units an atlas pixel.
template <class Quad>
void place(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g, float x0, float y0, float k, std::vector<Quad>& out) {
    // A glyph without a page gets no quad, so a list may be shorter than its text; the caller
    // still advances the pen.
    if (g.page < 0) return;
    const float pw = float(atlas.pageWidth()), ph = float(atlas.pageHeight());
    out.push_back({x0, y0, x0 + float(g.source.w) * k, y0 - float(g.source.h) * k, float(g.source.x) / pw,
                   float(g.source.y) / ph, float(g.source.x + g.source.w) / pw, float(g.source.y + g.source.h) / ph, g.page});
}
}  // namespace

bool LabelDrawer::laidOutFor(const Layout& layout, const eng::Text& label, int pixelSize) {
    // Exact float comparison is right here, because placeGlyphs stored copies of these very
    // values. Anything that moves glyphs has to be compared here, or the label keeps its old
    // quads.
    return layout.revision == label.revision() && layout.pixelSize == pixelSize && layout.width == label.size.x &&
           layout.height == label.size.y && layout.alignment == label.alignment && layout.outlineWidth == label.outlineWidth;
}

void LabelDrawer::layOut(const eng::Text& label, Layout& layout, int pixelSize) {
    ++layoutsMade_;
    placeGlyphs(label, layout, pixelSize);
}

// Records what the layout was made for, then places the glyphs line by line in two passes: one
// measures the line for its alignment, the other makes the quads. The quads are emptied before the
// atlas check, so a label without an atlas ends up with none, which draw tests for.
void LabelDrawer::placeGlyphs(const eng::Text& label, Layout& layout, int pixelSize) {
    const float width = label.size.x;
    // The counter is shared by all labels and goes up at every layout, so a bake key with an
    // earlier generation can no longer match.
    layout.generation = ++generations_;
    layout.revision = label.revision();
    layout.quads.clear();
    layout.pixelSize = pixelSize;
    layout.width = width;
    layout.height = label.size.y;
    layout.alignment = label.alignment;
    layout.outlineWidth = label.outlineWidth;
    layout.outlineQuads.clear();
    layout.atlas = label.font ? atlasFor(*label.font, pixelSize) : nullptr;
    const int outline = outlinePixels(label.outlineWidth, label.fontSize, pixelSize);
    layout.outlineAtlas = label.font && outline > 0 ? atlasFor(*label.font, pixelSize, outline) : nullptr;
    layout.fontFile = label.font ? &fonts_.file(label.font->family, label.font->style) : nullptr;
    if (!layout.atlas) return;
    GlyphAtlas& atlas = *layout.atlas;
    // Atlas pixels to canvas units (before the object's scale).
    const float k = float(label.fontSize) / float(pixelSize);
    decodeUtf8(label.text, codepoints_);
    int lines = 1 + int(std::count(codepoints_.begin(), codepoints_.end(), Uint32('\n')));
    // The last line counts its full height, the others the skip to the next: 3 lines with skip 30
    // and height 28 make 88 pixels. At k = 0.5 that is 44 units, so the line tops are 22, 7 and
    // -8.
    float blockHeight = float((lines - 1) * atlas.lineSkip() + atlas.lineHeight()) * k;
    float lineTop = blockHeight / 2;   // the block is centred in the rectangle
    size_t start = 0;
    for (int line = 0; line < lines; ++line) {
        size_t end = start;
        while (end < codepoints_.size() && codepoints_[end] != '\n') ++end;
        // Measure, then place.
        int pen = 0;
        // Kerning needs the glyph before; 0 stands for none at the start of a line. The placing
        // pass resets both pen and prev, so that it repeats the measured positions.
        Uint32 prev = 0;
        for (size_t i = start; i < end; ++i) {
            // The pen adds up whole atlas pixels and is scaled once at the end, so no rounding
            // error builds up along the line.
            pen += atlas.kerning(prev, codepoints_[i]) + atlas.glyph(codepoints_[i]).advance;
            prev = codepoints_[i];
        }
        float lineWidth = float(pen) * k;
        float left = label.alignment == eng::Text::Left    ? -width / 2
                     : label.alignment == eng::Text::Right ? width / 2 - lineWidth
                                                           : -lineWidth / 2;
        pen = 0;
        prev = 0;
        for (size_t i = start; i < end; ++i) {
            pen += atlas.kerning(prev, codepoints_[i]);
            const GlyphAtlas::Glyph& g = atlas.glyph(codepoints_[i]);
            place(atlas, g, left + float(pen + g.offsetX) * k, lineTop, k, layout.quads);
            if (layout.outlineAtlas) {
                // An outlined glyph is the plain one grown by the outline on every side: its cell
                // starts that much further left (offsetX says so) and higher.
                const GlyphAtlas::Glyph& o = layout.outlineAtlas->glyph(codepoints_[i]);
                place(*layout.outlineAtlas, o, left + float(pen + o.offsetX) * k, lineTop + float(outline) * k, k,
                      layout.outlineQuads);
            }
            // The plain glyph's advance moves the pen for both lists, which keeps each outline
            // centred on its glyph.
            pen += g.advance;
            prev = codepoints_[i];
        }
        lineTop -= float(atlas.lineSkip()) * k;
        // Steps over the newline. After the last line this may pass the end of the text, but the
        // line loop ends there.
        start = end + 1;
    }
}

void LabelDrawer::emit(const std::vector<Quad>& quads, const GlyphAtlas& atlas, const CanvasPose& pose, SDL_Color c,
                       float dx0, float dy0, bool snap) {
    for (const Quad& q : quads) {
        // Selected for each quad, because the glyphs of one label may lie on different atlas
        // pages.
        batch_.use(atlas.page(q.page));
        emitQuad(q, pose, c, dx0, dy0, snap);
    }
}

void LabelDrawer::emitQuad(const Quad& q, const CanvasPose& pose, SDL_Color c, float dx0, float dy0, bool snap) {
    // Every corner goes through the pose by itself, so rotated and mirrored labels need no case of
    // their own. a and b are the top corners, d and e the bottom ones.
    eng::Vec2 a = pose.toCanvas(q.x0 + dx0, q.y0 + dy0), b = pose.toCanvas(q.x1 + dx0, q.y0 + dy0);
    eng::Vec2 d = pose.toCanvas(q.x0 + dx0, q.y1 + dy0), e = pose.toCanvas(q.x1 + dx0, q.y1 + dy0);
    float ax = viewport_.pixelX(a.x), ay = viewport_.pixelY(a.y);
    float dx = 0, dy = 0;
    if (snap) {
        // The shift that puts the top-left corner on a whole pixel is applied to all four corners,
        // so the quad moves without changing size: 10.3 to 22.3 becomes 10 to 22.
        dx = std::round(ax) - ax;
        dy = std::round(ay) - ay;
    }
    int i0 = batch_.vertex(ax + dx, ay + dy, c, q.u0, q.v0);
    int i1 = batch_.vertex(viewport_.pixelX(b.x) + dx, viewport_.pixelY(b.y) + dy, c, q.u1, q.v0);
    int i2 = batch_.vertex(viewport_.pixelX(e.x) + dx, viewport_.pixelY(e.y) + dy, c, q.u1, q.v1);
    int i3 = batch_.vertex(viewport_.pixelX(d.x) + dx, viewport_.pixelY(d.y) + dy, c, q.u0, q.v1);
    batch_.quad(i0, i1, i2, i3);
}

bool LabelDrawer::draw(const eng::Text& label, const CanvasPose& pose) {
    if (!label.font || label.text.empty() || label.color.a <= 0 || label.fontSize <= 0) return false;
    // The larger axis decides, so under an uneven scale the glyphs are not stretched beyond their
    // size along either one.
    const float scale = std::max(pose.scaleX, pose.scaleY);
    const int wanted = snappedPixelSize(float(label.fontSize) * scale * viewport_.pixelsPerUnit());
    Layout& layout = layouts_[&label];
    if (layout.owner != label.handle()) {   // a new label at a reused address
        layout = Layout();
        layout.owner = label.handle();
    }
    layout.lastUsed = frame_;
    // A size with no glyphs yet, while the label is being scaled (a panel popping in), is drawn
    // from the nearest glyphs the font has, scaled; only a size kept for kSettleFrames gets its own.
    int pixelSize = wanted;
    // Looks for the plain atlas only. When it exists the label switches to it at once, without
    // waiting for the size to settle.
    if (!atlases_.count({label.font, 0, wanted})) {
        // The wait starts over whenever the wanted size changes, so a running animation keeps
        // using nearby glyphs.
        if (layout.pendingSize != wanted) {
            layout.pendingSize = wanted;
            layout.pendingSince = frame_;
        }
        // A size first wanted at frame 100 borrows glyphs through frame 107 and gets its own at
        // 108. When no size is near enough, its own is made at once.
        if (frame_ - layout.pendingSince < kSettleFrames)
            if (int near = nearestAtlasSize(*label.font, wanted)) pixelSize = near;
    }
    if (!laidOutFor(layout, label, pixelSize)) layOut(label, layout, pixelSize);
    // Text can still have no quads, when none of its glyphs has a place on a page. The code below
    // relies on there being at least one.
    if (!layout.atlas || layout.quads.empty()) return false;
    const auto faded = [&](const eng::Color& k) {
        // Shadow and outline fade with the label: an alpha of 0.5 under a label at 0.5 becomes
        // 0.25, stored as 64.
        return SDL_Color{channel(k.r), channel(k.g), channel(k.b), channel(k.a * label.color.a)};
    };
    // When the label stands upright at its own size, glyphs land on whole pixels and stay crisp.
    const bool snap = pose.upright() && !pose.mirrored && std::fabs(scale * viewport_.pixelsPerUnit() * label.fontSize - pixelSize) < 0.5f;
    const bool outlined = layout.outlineAtlas && !layout.outlineQuads.empty();
    // The shadow is cast by the outlined shape when there is one, since that is the label's full
    // silhouette.
    const std::vector<Quad>& shape = outlined ? layout.outlineQuads : layout.quads;
    const GlyphAtlas& shapeAtlas = outlined ? *layout.outlineAtlas : *layout.atlas;
    const SDL_Color shadow = label.hasShadow() ? faded(label.shadowColor) : SDL_Color{0, 0, 0, 0};
    const SDL_Color ring = outlined && label.hasOutline() ? faded(label.outlineColor) : SDL_Color{0, 0, 0, 0};
    SDL_Color c{channel(label.color.r), channel(label.color.g), channel(label.color.b), channel(label.color.a)};
    const auto pack = [](SDL_Color k) { return Uint32(k.r) << 24 | Uint32(k.g) << 16 | Uint32(k.b) << 8 | k.a; };
    // Holds all that the baked pixels depend on; the pose is left out because it only moves the
    // finished quad.
    const LabelBake::Key key{layout.generation, pack(c), pack(shadow), pack(ring), label.shadowOffset.x, label.shadowOffset.y};
    bool baked = false;
    // The texture stands for the glyph quads under any pose: it is their own pixels at their own size.
    if (layout.bake.reserved() && layout.pixelSize == layout.bakePixelSize) {
        baked = layout.bake.holds(key);
        // Composing waits for a second draw with the same key. A key that failed is not tried
        // again, which would cost a composition every frame; any change to the label gives a new
        // key and another chance.
        if (!baked && key == layout.lastKey && key != layout.failedKey) {
            // Ordered back to front. The outline's atlas may be null here, but its alpha is then 0
            // and make skips such a layer before looking at its atlas.
            const LabelBake::Layer layers[] = {{&shape, &shapeAtlas, shadow, label.shadowOffset.x, label.shadowOffset.y},
                                               {&layout.outlineQuads, layout.outlineAtlas, ring, 0, 0},
                                               {&layout.quads, layout.atlas, c, 0, 0}};
            baked = layout.bake.make(layers, 3, key, scratch_);
            if (baked) ++bakesMade_;
            else layout.failedKey = key;
        }
    }
    // Must follow the test above; set earlier, it would always match, and a label with animated
    // colours would be composed on every draw.
    layout.lastKey = key;
    if (baked) {
        ++bakedDraws_;
        batch_.use(layout.bake.texture());
        // Plain white, because the texture already carries the colours and the label's alpha;
        // tinting it again would apply them twice.
        emitQuad(layout.bake.quad(), pose, SDL_Color{255, 255, 255, 255}, 0, 0, snap);
    } else {
        // Same order as the baked layers, so a label looks alike on the draw that switches it to
        // its texture.
        if (shadow.a) emit(shape, shapeAtlas, pose, shadow, label.shadowOffset.x, label.shadowOffset.y, snap);
        if (ring.a) emit(layout.outlineQuads, *layout.outlineAtlas, pose, ring, 0, 0, snap);
        emit(layout.quads, *layout.atlas, pose, c, 0, 0, snap);
    }
    if (log_ && layout.fontFile) {
        float left = layout.quads.front().x0, top = layout.quads.front().y0;
        // The leftmost quad may be on any line, while the first quad already has the highest top.
        // Logging works from the glyph quads even when the baked one was drawn, so the entry is
        // the same either way.
        for (const Quad& q : layout.quads) left = std::min(left, q.x0);
        eng::Vec2 p = pose.toCanvas(left, top);
        log_->label(*layout.fontFile, layout.pixelSize, label.text, viewport_.pixelX(p.x), viewport_.pixelY(p.y), c);
    }
    return true;
}

}  // namespace sdl
