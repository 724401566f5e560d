/*
 * Writes one whole frame into the render list: background and bars first, then the world, then the
 * canvases over it. Both drawers share one sprite cache, whose frame is begun before either draws.
 * Counts are copied out of the drawers at the end, so they describe the last frame written.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "platform/sdl/CanvasDrawer.h"
#include "platform/sdl/ClipRect.h"
#include "platform/sdl/WorldDrawer.h"

namespace sdl {

SceneRenderer::SceneRenderer(RenderThread& render, RenderList& list, const CanvasViewport& viewport)
    : list_(list),
      viewport_(viewport),
      sprites_(render),
      world_(std::make_unique<WorldDrawer>(list, viewport, sprites_)),
      canvas_(std::make_unique<CanvasDrawer>(render, list, viewport, sprites_)) {}

// Defined here because the unique_ptr members need the complete drawer types, which the header
// only declares.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::clear(eng::World& world) {
    // One clear to the camera's colour, then black bars where the canvas leaves room: a second
    // fill of the whole canvas would cost as much as a background layer.
    eng::Color bg{0, 0, 0, 1};
    if (eng::Camera* cam = eng::Camera::main(world)) bg = cam->backgroundColor;
    // Clamping comes before the cast, as 1.2 would give 306 and wrap to 50 in a Uint8.
    auto channel = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    list_.setDrawColor(channel(bg.r), channel(bg.g), channel(bg.b), 255);
    list_.clear();
    const float w = float(viewport_.outputWidth()), h = float(viewport_.outputHeight());
    const float l = viewport_.left(), t = viewport_.top(), r = l + viewport_.width(), b = t + viewport_.height();
    // Left, right, top, bottom. An 800-wide canvas at 100 in a 1000-wide output gives side bars of
    // 100; bars under half a pixel are skipped.
    SDL_FRect bars[4] = {{0, 0, l, h}, {r, 0, w - r, h}, {0, 0, w, t}, {0, b, w, h - b}};
    list_.setDrawColor(0, 0, 0, 255);
    for (const SDL_FRect& bar : bars)
        if (bar.w >= 0.5f && bar.h >= 0.5f) list_.fillRect(bar);
}

void SceneRenderer::setBlend(const PoseBlend* blend) { world_->setBlend(blend); }

LabelDrawer& SceneRenderer::labels() { return canvas_->labels(); }

void SceneRenderer::setDrawLog(DrawLog* log) {
    log_ = log;
    world_->setDrawLog(log);
    canvas_->setDrawLog(log);
}

void SceneRenderer::draw(eng::World& world) {
    sprites_.beginFrame();
    if (log_) log_->beginFrame();
    list_.setClip(nullptr);
    clear(world);
    // Set after clear(), whose bars lie outside the canvas and would be cut away.
    clipToCanvas(list_, viewport_);
    world_->draw(world);
    canvas_->draw(world);
    counts_.sprites = world_->spritesDrawn();
    counts_.layers = world_->layersDrawn();
    counts_.particles = world_->particlesDrawn();
    counts_.images = canvas_->imagesDrawn();
    counts_.labels = canvas_->labelsDrawn();
    list_.setClip(nullptr);
}

}  // namespace sdl
