/*
 * Turns the world's shown canvases into batched triangles for the render list. Each frame, draw()
 * refreshes the kept widget lists if the world's structure count has moved, then walks the
 * canvases bottom first and sets the clip for each widget before drawing it. Images become quads
 * or fans here, while texts go to the label drawer, which shares the same batch so that both keep
 * their order. Geometry waits in that batch, so it has to be flushed before the clip changes and
 * once more at the end.
 */
#include "platform/sdl/CanvasDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Assert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/sdl/ClipRect.h"

namespace sdl {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kFanSteps = 48;   // sweep points round a full turn, besides the corners

// Clamped before the cast, so an over-bright tint stays at 255 instead of wrapping; 0.5 gives
// 127.5, which rounds to 128.
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color sdlColor(const eng::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

CanvasDrawer::CanvasDrawer(RenderThread& render, RenderList& list, const CanvasViewport& viewport, SpriteCache& sprites)
    : list_(list), viewport_(viewport), sprites_(sprites), batch_(list), labels_(render, viewport, batch_) {
    kept_.reserve(kCanvasesKept);
    keptItems_.reserve(kWidgetsKept);
    items_.reserve(kWidgetsKept);
}

// All canvases share one flat array, and each entry holds index ranges rather than pointers
// because the array may move as it grows. A single clipped widget marks its whole canvas for
// collecting afresh.
void CanvasDrawer::keepWidgets(const eng::World& world) {
    kept_.clear();
    keptItems_.clear();
    for (const eng::Canvas* canvas : world.canvases()) {
        const size_t begin = keptItems_.size();
        canvas->collect(keptItems_);
        const bool clipped = std::any_of(keptItems_.begin() + long(begin), keptItems_.end(),
                                         [](const eng::Canvas::Item& it) { return it.clipped; });
        kept_.push_back({canvas, begin, keptItems_.size(), clipped});
    }
    keptAt_ = world.structureChanges();
    keptValid_ = true;
}

// The returned pointer aims into a shared vector, so it is good only until the next call or the
// next keepWidgets(). Debug builds collect again even on a hit, to prove that the kept list still
// matches.
const eng::Canvas::Item* CanvasDrawer::widgetsOf(eng::Canvas& canvas, size_t& count) {
    for (const Kept& k : kept_) {
        if (k.canvas != &canvas || k.clipped) continue;
        count = k.end - k.begin;
#ifndef NDEBUG
        items_.clear();
        canvas.collect(items_);
        ENG_ASSERT(items_.size() == count && std::equal(items_.begin(), items_.end(), keptItems_.begin() + long(k.begin),
                                                        [](const auto& a, const auto& b) { return a.widget == b.widget; }),
                   "a canvas's kept widgets are out of date: a structure change was not counted");
#endif
        return keptItems_.data() + k.begin;
    }
    items_.clear();
    canvas.collect(items_);
    count = items_.size();
    return items_.data();
}

const std::vector<eng::Canvas*>& CanvasDrawer::canvasesInDrawOrder(const eng::World& world) {
    eng::UiSystem::canvasesInDrawOrder(world, canvases_);
    return canvases_;
}

void CanvasDrawer::setClip(const eng::Canvas::Item& item) {
    SDL_Rect want = canvasClip_;
    if (item.clipped) {
        // Edges round outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10
        // to 21, a width of 11. The top edge gives the smaller pixel y because canvas y points up.
        int x0 = int(std::floor(viewport_.pixelX(item.clip.left))), x1 = int(std::ceil(viewport_.pixelX(item.clip.right)));
        int y0 = int(std::floor(viewport_.pixelY(item.clip.top))), y1 = int(std::ceil(viewport_.pixelY(item.clip.bottom)));
        SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (!SDL_IntersectRect(&r, &canvasClip_, &want)) want = {canvasClip_.x, canvasClip_.y, 0, 0};
    }
    if (sameRect(want, clip_)) return;
    // Triangles already batched belong to the old clip and must be sent before it is replaced.
    batch_.flush();
    clip_ = want;
    if (clip_.w == 0 || clip_.h == 0) {
        // An empty clip rectangle means "no clipping" to SDL; a one-pixel one outside nothing shows.
        SDL_Rect none{-2, -2, 1, 1};
        list_.setClip(&none);
    } else {
        setClipRect(list_, clip_, viewport_.outputWidth(), viewport_.outputHeight());
    }
}

int CanvasDrawer::corner(const CanvasPose& pose, float x, float y, SDL_Color c, float u, float v, bool snap) {
    eng::Vec2 p = pose.scaledToCanvas(x, y);
    float px = viewport_.pixelX(p.x), py = viewport_.pixelY(p.y);
    if (snap) {
        px = std::round(px);
        py = std::round(py);
    }
    return batch_.vertex(px, py, c, u, v);
}

// Sweeps a ray round the centre and joins its hits on the rectangle's edge into triangles. For a
// square at amount 0.3 the sweep is 108 degrees: 15 steps of 7.5 degrees, one corner at 45 and the
// end make 17 angles, hence 16 triangles.
void CanvasDrawer::radialFan(SDL_Color c, const CanvasPose& pose, float hw, float hh, float amount, int origin,
                             bool clockwise, bool snap) {
    // Angles are measured from the origin's direction, in the sweep's sense.
    static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};   // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2 * kPi;
    const float sense = clockwise ? -1.0f : 1.0f;
    // Room for the worst case: 48 steps, four corners and the closing angle come to 53.
    std::array<float, kFanSteps + 6> angles{};
    size_t n = 0;
    for (int k = 0; k < kFanSteps && float(k) * 2 * kPi / kFanSteps < sweep; ++k) angles[n++] = float(k) * 2 * kPi / kFanSteps;
    // Without a point exactly on each corner passed, the triangle spanning it would cut the corner
    // off.
    const float cornerDirs[4][2] = {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}};
    for (const auto& d : cornerDirs) {
        float a = std::atan2(d[1], d[0]);
        // Adding two full turns keeps the value positive, since fmod would otherwise return a
        // negative remainder.
        float rel = std::fmod((a - start) * sense + 4 * kPi, 2 * kPi);
        if (rel > 0 && rel < sweep) angles[n++] = rel;
    }
    angles[n++] = sweep;
    std::sort(angles.begin(), angles.begin() + long(n));

    int centre = corner(pose, 0, 0, c, 0.5f, 0.5f, snap);
    int prev = -1;
    for (size_t i = 0; i < n; ++i) {
        float a = start + sense * angles[i];
        float dx = std::cos(a), dy = std::sin(a);
        // Distance along the ray to the nearer of the side and the top or bottom edge; the huge
        // fallback takes an axis out of the choice when the ray runs parallel to its edges.
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        float x = dx * t, y = dy * t;
        int v = corner(pose, x, y, c, (x + hw) / (2 * hw), (hh - y) / (2 * hh), snap);
        if (prev >= 0) batch_.triangle(centre, prev, v);
        prev = v;
    }
}

void CanvasDrawer::logImage(const eng::SpriteAsset* sprite, SDL_Texture* texture, const CanvasPose& pose, float x0,
                            float x1, float hh, SDL_Color c) {
    static const std::string kPlain;   // a plain rectangle
    int tw = 0, th = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    eng::Vec2 centre = pose.scaledToCanvas((x0 + x1) / 2, 0);
    float k = viewport_.pixelsPerUnit();
    // In degrees; the sign is flipped when logged because pixel y points down.
    float turn = std::atan2(pose.sinTurn, pose.cosTurn) * 57.29578f;
    log_->picture(sprite ? sprite->path : kPlain, tw, th, viewport_.pixelX(centre.x), viewport_.pixelY(centre.y),
                  (x1 - x0) * k, 2 * hh * k, -turn, pose.mirrored, false, c);
}

bool CanvasDrawer::drawImage(const eng::Image& image, const eng::Canvas* root) {
    const eng::SpriteAsset* sprite = image.sprite;
    eng::Color tint = image.color;
    // Only an active, enabled button overrides the sprite and multiplies the tint; otherwise the
    // image's own values stand.
    if (const auto* button = image.gameObject().getComponent<eng::Button>(); button && button->isActiveAndEnabled()) {
        sprite = button->lookSprite(image.sprite);
        tint = tint * button->lookTint();
    }
    if (tint.a <= 0) return false;
    const eng::CanvasRect rect = image.spriteRect();
    const float hw = rect.width() / 2, hh = rect.height() / 2;
    if (!(hw > 0 && hh > 0)) return false;
    const float amount = image.fillMethod == eng::Image::FillNone ? 1.0f : image.fillAmount();
    if (amount <= 0) return false;

    CanvasPose pose = CanvasPose::of(eng::DrawPlacement::of(eng::Canvas::poseInCanvas(image.gameObject(), root)));
    // The rectangle is already measured on the canvas with its scale, so the pose supplies only
    // turn and mirroring, and corners go through scaledToCanvas().
    pose.centre = rect.centre();
    SDL_Texture* texture =
        sprite ? sprites_.texture(*sprite, rect.width() * viewport_.pixelsPerUnit(), rect.height() * viewport_.pixelsPerUnit())
               : nullptr;
    // A sprite without a texture draws nothing, as going on would show a plain tinted rectangle.
    if (sprite && !texture) return false;
    batch_.use(texture);
    const SDL_Color c = sdlColor(tint);
    // Rounding corners to whole pixels suits upright images only; on a turned one it would bend
    // the edges.
    const bool snap = pose.upright();

    if (image.fillMethod == eng::Image::FillRadial360 && amount < 1) {
        radialFan(c, pose, hw, hh, amount, image.fillOrigin, image.fillClockwise, snap);
        if (log_) logImage(sprite, texture, pose, -hw, hw, hh, c);   // the floor draws it whole
        return true;
    }
    float x0 = -hw, x1 = hw, u0 = 0, u1 = 1;
    if (image.fillMethod == eng::Image::FillHorizontal && amount < 1) {
        // Position and texture coordinate are cut by the same share, so the picture is cropped,
        // not squeezed. With hw 50 and amount 0.25, origin 1 keeps x from 25 to 50 and u from 0.75
        // to 1; otherwise x runs from -50 to -25 and u from 0 to 0.25.
        if (image.fillOrigin == 1) {
            x0 = hw - 2 * hw * amount;
            u0 = 1 - amount;
        } else {
            x1 = -hw + 2 * hw * amount;
            u1 = amount;
        }
    }
    int a = corner(pose, x0, hh, c, u0, 0, snap), b = corner(pose, x1, hh, c, u1, 0, snap);
    int d = corner(pose, x1, -hh, c, u1, 1, snap), e = corner(pose, x0, -hh, c, u0, 1, snap);
    batch_.quad(a, b, d, e);
    if (log_) logImage(sprite, texture, pose, x0, x1, hh, c);
    return true;
}

void CanvasDrawer::draw(eng::World& world) {
    imagesDrawn_ = labelsDrawn_ = 0;
    labels_.beginFrame();
    canvasClip_ = clipToCanvas(list_, viewport_);
    // Matches the clip just put on the list, so unclipped widgets cause no flush until a clipped
    // one comes.
    clip_ = canvasClip_;
    if (!keptValid_ || keptAt_ != world.structureChanges()) keepWidgets(world);
    for (eng::Canvas* canvas : canvasesInDrawOrder(world)) {
        size_t count = 0;
        const eng::Canvas::Item* items = widgetsOf(*canvas, count);
        const eng::Canvas* root = eng::Canvas::rootOf(canvas->gameObject());
        for (size_t i = 0; i < count; ++i) {
            const eng::Canvas::Item& item = items[i];
            setClip(item);
            if (clip_.w == 0 || clip_.h == 0) continue;
            if (const auto* image = eng::componentAs<eng::Image>(item.widget)) {
                if (drawImage(*image, root)) ++imagesDrawn_;
            } else if (const auto* text = eng::componentAs<eng::Text>(item.widget)) {
                CanvasPose pose = CanvasPose::of(eng::DrawPlacement::of(eng::Canvas::poseInCanvas(text->gameObject(), root)));
                if (labels_.draw(*text, pose)) ++labelsDrawn_;
            }
        }
    }
    batch_.flush();
}

}  // namespace sdl
