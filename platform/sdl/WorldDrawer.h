#pragma once
// Draws the world as the main camera sees it (the caller has cleared to the camera's background):
// every shown sprite and particle effect, lower sorting orders first and equal orders in
// hierarchy order (depth first, children after their parent). Sprites off the canvas are skipped.
// With a PoseBlend, each is drawn where the blend puts it between the last two world frames.
// The list of what may be drawn (every enabled sprite and effect on a shown object) is kept from
// frame to frame until the world's structure changes; each frame only rereads the sorting orders
// and leaves out sprites without a picture and effects without particles.
#include <SDL.h>

#include <vector>

#include "engine/math/Vec3.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/DrawLog.h"
#include "platform/sdl/PoseBlend.h"
#include "platform/sdl/RenderList.h"
#include "platform/sdl/SpriteCache.h"

namespace eng {
class World;
class GameObject;
class Camera;
class Component;
class SpriteRenderer;
class ParticleEffect;
}  // namespace eng

namespace sdl {

class WorldDrawer {
public:
    static constexpr size_t kItemsKept = 1024;   // room for a busy shaft's pictures from the start
    WorldDrawer(RenderList& list, const CanvasViewport& viewport, SpriteCache& sprites)
        : list_(list), viewport_(viewport), sprites_(sprites) {
        items_.reserve(kItemsKept);
#ifndef NDEBUG
        fresh_.reserve(kItemsKept);
#endif
    }

    void draw(eng::World& world);
    void setDrawLog(DrawLog* log) { log_ = log; }
    void setBlend(const PoseBlend* blend) { blend_ = blend; }
    int spritesDrawn() const { return spritesDrawn_; }
    int layersDrawn() const { return layersDrawn_; }   // sprites as big as the canvas (backgrounds)
    int particlesDrawn() const { return particlesDrawn_; }

private:
    struct Item {
        int order;
        int sequence;   // hierarchy order (unique)
        eng::Component* component;
        bool particles;
        bool operator<(const Item& o) const { return order != o.order ? order < o.order : sequence < o.sequence; }
    };
    struct View {
        float pixelsPerWorld;   // output pixels per world unit
        float turn;             // the camera's turn about z, degrees
    };

    void collect(eng::GameObject& obj, std::vector<Item>& out);
    // Brings the kept list up to date, by sorting order then hierarchy order.
    void refreshItems(eng::World& world);
    void drawSprite(eng::SpriteRenderer& s, const eng::Camera& cam, const View& view);
    void drawParticles(eng::ParticleEffect& e, const eng::Camera& cam, const View& view);
    // Draws `texture` centred on a canvas point; false when it is off the canvas.
    bool drawQuad(SDL_Texture* texture, eng::Vec2 canvasCentre, float pixelW, float pixelH, float turnDeg,
                  bool mirrorX, bool mirrorY, const std::string& file, SDL_Color tint);

    RenderList& list_;
    const CanvasViewport& viewport_;
    SpriteCache& sprites_;
    DrawLog* log_ = nullptr;
    const PoseBlend* blend_ = nullptr;
    std::vector<Item> items_;
    uint64_t itemsAt_ = 0;   // the world's structure count items_ was collected at
    bool itemsKept_ = false;
    int sequence_ = 0;
#ifndef NDEBUG
    std::vector<Item> fresh_;   // debug builds check the kept list against a walk each frame
#endif
    int spritesDrawn_ = 0;
    int layersDrawn_ = 0;
    int particlesDrawn_ = 0;
};

}  // namespace sdl
