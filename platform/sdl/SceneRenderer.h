#pragma once
// Draws a world each frame: the main camera's background over the canvas, then the world's
// sprites and particle effects by sorting order (hierarchy order among equals), then every canvas
// by its sorting order with its images, labels, buttons and paged lists. Vectors are reused from
// frame to frame, so steady drawing allocates nothing. What it draws is written into the frame's
// list, which the owner hands to the renderer's thread.
#include <SDL.h>

#include <memory>

#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/DrawLog.h"
#include "platform/sdl/RenderList.h"
#include "platform/sdl/RenderThread.h"
#include "platform/sdl/SpriteCache.h"

namespace eng {
class World;
}

namespace sdl {

class WorldDrawer;
class PoseBlend;
class CanvasDrawer;
class LabelDrawer;

class SceneRenderer {
public:
    struct Counts {
        int sprites = 0, layers = 0, particles = 0, images = 0, labels = 0;   // layers: canvas-sized sprites
    };

    // Textures are made on `render`'s thread; each frame is written into `list`.
    SceneRenderer(RenderThread& render, RenderList& list, const CanvasViewport& viewport);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(eng::World& world);
    const Counts& counts() const { return counts_; }

    SpriteCache& sprites() { return sprites_; }
    LabelDrawer& labels();
    // Keeps what each frame drew in `log` (nullptr: stop).
    void setDrawLog(DrawLog* log);
    // Draws the world between its last two frames (nullptr: as the last one is).
    void setBlend(const PoseBlend* blend);

private:
    void clear(eng::World& world);

    RenderList& list_;
    const CanvasViewport& viewport_;
    SpriteCache sprites_;
    std::unique_ptr<WorldDrawer> world_;
    std::unique_ptr<CanvasDrawer> canvas_;
    DrawLog* log_ = nullptr;
    Counts counts_;
};

}  // namespace sdl
