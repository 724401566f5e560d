/*
 * Turns the world's sprites and particle effects into textured quads on a render list, once per
 * draw() call. A walk of the object tree fills a list of components, which is reused while the
 * world's structure count stands still and is sorted before drawing. Each entry then goes down the
 * sprite or the particle path, and both end in one shared step that culls, tints, draws and logs a
 * quad. The list holds raw component pointers, so it relies on that count changing whenever a
 * component or object comes or goes.
 */
#include "platform/sdl/WorldDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Assert.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPlacement.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

namespace sdl {

namespace {
// Clamped first, as a value outside 0 to 1 would not fit a Uint8: 0.5 gives 128, 1.2 gives 255.
Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color sdlColor(const eng::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
}  // namespace

// An inactive or removed object cuts off its whole subtree. Sprites without a picture are
// collected too, because draw() tests for that every frame while this walk runs only on a
// structure change.
void WorldDrawer::collect(eng::GameObject& obj, std::vector<Item>& out) {
    if (!obj.activeSelf() || obj.removed()) return;
    for (const auto& c : obj.components()) {
        if (!c->enabled() || c->removed()) continue;
        if (auto* s = eng::componentAs<eng::SpriteRenderer>(c.get()))
            out.push_back({s->sortingOrder, sequence_++, s, false});
        else if (auto* e = eng::componentAs<eng::ParticleEffect>(c.get()))
            out.push_back({e->sortingOrder, sequence_++, e, true});
    }
    for (eng::GameObject* child : obj.children()) collect(*child, out);
}

// The sequence numbers given by collect() break ties between equal orders, so the unstable
// std::sort still gives one definite result.
void WorldDrawer::refreshItems(eng::World& world) {
    if (!itemsKept_ || itemsAt_ != world.structureChanges()) {
        items_.clear();
        sequence_ = 0;
        for (eng::GameObject* root : world.rootsView()) collect(*root, items_);
        itemsAt_ = world.structureChanges();
        itemsKept_ = true;
    } else {
        // Sorting orders are reread each frame because they can be set without a structure change;
        // the sequence numbers stay valid.
        for (Item& it : items_)
            it.order = it.particles ? static_cast<eng::ParticleEffect*>(it.component)->sortingOrder
                                    : static_cast<eng::SpriteRenderer*>(it.component)->sortingOrder;
    }
    // Orders seldom change, so last frame's order usually holds.
    if (!std::is_sorted(items_.begin(), items_.end())) std::sort(items_.begin(), items_.end());
#ifndef NDEBUG
    // Walks the tree afresh and compares components position by position. Reusing sequence_ here
    // does no harm, since a rebuild restarts it at 0.
    fresh_.clear();
    sequence_ = 0;
    for (eng::GameObject* root : world.rootsView()) collect(*root, fresh_);
    std::sort(fresh_.begin(), fresh_.end());
    ENG_ASSERT(fresh_.size() == items_.size() &&
                   std::equal(fresh_.begin(), fresh_.end(), items_.begin(),
                              [](const Item& a, const Item& b) { return a.component == b.component; }),
               "the kept list of pictures is out of date: a structure change was not counted");
#endif
}

bool WorldDrawer::drawQuad(SDL_Texture* texture, eng::Vec2 c, float pixelW, float pixelH, float turnDeg, bool mirrorX,
                           bool mirrorY, const std::string& file, SDL_Color tint) {
    float x = viewport_.pixelX(c.x), y = viewport_.pixelY(c.y);
    // Cull by the quad's circumscribed circle against the canvas.
    float r = 0.5f * std::hypot(pixelW, pixelH);
    // The circle covers the quad at any turn, so nothing visible is dropped, though a quad just
    // outside may be drawn. A 100 by 100 quad has r of about 70.7: centred 60 pixels left of the
    // canvas it is kept, at 71 it is skipped.
    if (x + r < viewport_.left() || x - r > viewport_.left() + viewport_.width() || y + r < viewport_.top() ||
        y - r > viewport_.top() + viewport_.height())
        return false;
    SDL_FRect dst{x - pixelW / 2, y - pixelH / 2, pixelW, pixelH};
    int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    // Set for every quad, as the particles of an effect share one texture but may differ in
    // colour.
    list_.setTint(texture, tint);
    // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
    list_.copyEx(texture, dst, -double(turnDeg), SDL_RendererFlip(flip));
    if (log_) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        log_->picture(file, tw, th, x, y, pixelW, pixelH, -turnDeg, mirrorX, mirrorY, tint);
    }
    return true;
}

// Expects s.sprite to be set, which draw() checks.
void WorldDrawer::drawSprite(eng::SpriteRenderer& s, const eng::Camera& cam, const View& view) {
    eng::SpriteRenderer::Quad q = s.quad();
    float w = q.width * view.pixelsPerWorld, h = q.height * view.pixelsPerWorld;
    // Written as a negated test so that a NaN size is skipped along with anything under half a
    // pixel.
    if (!(w >= 0.5f && h >= 0.5f) || s.color.a <= 0) return;
    SDL_Texture* t = sprites_.texture(*s.sprite, w, h);
    if (!t) return;
    // The shift is in world units, so it is added before the camera maps the centre to the canvas.
    if (blend_) q.centre = q.centre + blend_->shift(s, true);
    if (drawQuad(t, cam.worldToCanvas(q.centre), w, h, q.rotation - view.turn, q.mirrorX, q.mirrorY, s.sprite->path,
                 sdlColor(s.color))) {
        ++spritesDrawn_;
        // Judged by area alone, before clipping: on a 1000 by 2000 canvas a 1000 by 1900 sprite
        // counts as a layer, a 1000 by 1700 one does not.
        if (w * h >= 0.9f * viewport_.width() * viewport_.height()) ++layersDrawn_;
    }
}

void WorldDrawer::drawParticles(eng::ParticleEffect& e, const eng::Camera& cam, const View& view) {
    if (!e.sprite) return;
    eng::Affine toWorld = e.simulationToWorld();
    eng::DrawPlacement place = eng::DrawPlacement::of(toWorld);
    float aspect = e.sprite->width > 0 ? e.sprite->height / e.sprite->width : 1.0f;
    // World-space particles already have their size in world units; the others also take the
    // object's scale.
    float scale = view.pixelsPerWorld * (e.worldSpace ? 1.0f : place.scaleX);
    // One texture for the whole effect, at its largest particle size.
    float largest = std::max(e.startSize, e.endSize) * scale;
    if (!(largest >= 0.5f)) return;
    SDL_Texture* t = sprites_.texture(*e.sprite, largest, largest * aspect, SpriteCache::Steps::Coarse);
    if (!t) return;
    const eng::Vec3 shift = blend_ ? blend_->shift(e, !e.worldSpace) : eng::Vec3();
    for (const eng::ParticleEffect::Particle& p : e.particles()) {
        float w = e.sizeOf(p) * scale;
        const eng::Color color = e.colorOf(p);
        // Tested again for each particle, since one may be under half a pixel while the effect's
        // largest is not.
        if (!(w >= 0.5f) || color.a <= 0) continue;
        eng::Vec2 c = cam.worldToCanvas(toWorld.apply(p.position) + shift);
        if (drawQuad(t, c, w, w * aspect, p.rotation + place.rotation - view.turn, place.mirrored, false, e.sprite->path,
                     sdlColor(color)))
            ++particlesDrawn_;
    }
}

void WorldDrawer::draw(eng::World& world) {
    // Reset before the camera check, so a frame without a camera reports zero.
    spritesDrawn_ = layersDrawn_ = particlesDrawn_ = 0;
    eng::Camera* cam = eng::Camera::main(world);
    if (!cam) return;   // nothing shows the world

    refreshItems(world);

    // Worked out once per frame. Subtracting the camera's turn from a quad's own makes a sprite
    // turned 30 degrees look upright to a camera turned 30 degrees.
    View view{cam->canvasScale() * viewport_.pixelsPerUnit(),
              eng::DrawPlacement::of(cam->transform().localToWorld()).rotation};
    for (const Item& it : items_) {
        if (it.particles) {
            auto& e = *static_cast<eng::ParticleEffect*>(it.component);
            if (e.particleCount() > 0) drawParticles(e, *cam, view);
        } else {
            auto& s = *static_cast<eng::SpriteRenderer*>(it.component);
            if (s.sprite) drawSprite(s, *cam, view);
        }
    }
}

}  // namespace sdl
