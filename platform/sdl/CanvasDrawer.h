#pragma once
// Draws the UI: every shown canvas by its sorting order (the later made on top among equals), and
// within one its widgets in hierarchy order. Images show their sprite (or a plain rectangle) with
// their fill: horizontal fills cut the picture from one side, radial fills draw it as a fan swept
// from the fill origin. An image on a button's object takes the button's look of the moment
// (normal, pressed, disabled). Widgets under a paged list are clipped to the list's rectangle.
// Each canvas's list of shown widgets is kept until the world's structure changes, except for a
// canvas with a paged list, whose clip rectangles move with the list and are collected each frame.
#include <SDL.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "platform/sdl/CanvasPose.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/DrawLog.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/LabelDrawer.h"
#include "platform/sdl/RenderList.h"
#include "platform/sdl/RenderThread.h"
#include "platform/sdl/SpriteCache.h"

namespace eng {
class World;
class Image;
class Text;
}  // namespace eng

namespace sdl {

class CanvasDrawer {
public:
    static constexpr size_t kCanvasesKept = 16;
    static constexpr size_t kWidgetsKept = 512;   // room for every panel of a screen from the start
    CanvasDrawer(RenderThread& render, RenderList& list, const CanvasViewport& viewport, SpriteCache& sprites);

    void draw(eng::World& world);
    void setDrawLog(DrawLog* log) {
        log_ = log;
        labels_.setDrawLog(log);
    }
    LabelDrawer& labels() { return labels_; }
    int imagesDrawn() const { return imagesDrawn_; }
    int labelsDrawn() const { return labelsDrawn_; }
    // Shown canvases bottom first, as drawn (the vector is reused).
    const std::vector<eng::Canvas*>& canvasesInDrawOrder(const eng::World& world);

private:
    // The widgets of `canvas` in draw order: kept ones, or collected afresh into items_.
    const eng::Canvas::Item* widgetsOf(eng::Canvas& canvas, size_t& count);
    void keepWidgets(const eng::World& world);
    void setClip(const eng::Canvas::Item& item);
    // `root`: the outermost canvas above the widget (the same for every widget of one canvas).
    bool drawImage(const eng::Image& image, const eng::Canvas* root);
    void radialFan(SDL_Color c, const CanvasPose& pose, float hw, float hh, float amount, int origin, bool clockwise,
                   bool snap);
    int corner(const CanvasPose& pose, float x, float y, SDL_Color c, float u, float v, bool snap);
    void logImage(const eng::SpriteAsset* sprite, SDL_Texture* texture, const CanvasPose& pose, float x0, float x1,
                  float hh, SDL_Color c);

    RenderList& list_;
    const CanvasViewport& viewport_;
    SpriteCache& sprites_;
    GeometryBatch batch_;
    LabelDrawer labels_;
    DrawLog* log_ = nullptr;
    std::vector<eng::Canvas*> canvases_;
    std::vector<eng::Canvas::Item> items_;
    struct Kept {
        const eng::Canvas* canvas;
        size_t begin, end;   // in keptItems_
        bool clipped;        // has widgets under a paged list: collected each frame instead
    };
    std::vector<Kept> kept_;
    std::vector<eng::Canvas::Item> keptItems_;
    uint64_t keptAt_ = 0;   // the world's structure count they were collected at
    bool keptValid_ = false;
    SDL_Rect canvasClip_{};
    SDL_Rect clip_{};
    int imagesDrawn_ = 0;
    int labelsDrawn_ = 0;
};

}  // namespace sdl
