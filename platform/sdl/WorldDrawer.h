#pragma once
// Draws the world as the main camera sees it (the caller has cleared to the camera's background):
// every shown sprite and particle effect, lower sorting orders first and equal orders in
// hierarchy order (depth first, children after their parent). Sprites off the canvas are skipped.
// With a PoseBlend, each is drawn where the blend puts it between the last two world frames.
#include <SDL.h>

#include <vector>

#include "engine/math/Vec3.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/DrawLog.h"
#include "platform/sdl/PoseBlend.h"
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
    WorldDrawer(SDL_Renderer* renderer, const CanvasViewport& viewport, SpriteCache& sprites)
        : renderer_(renderer), viewport_(viewport), sprites_(sprites) {
        items_.reserve(kItemsKept);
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
        int sequence;   // hierarchy order
        eng::Component* component;
        bool particles;
        bool operator<(const Item& o) const { return order != o.order ? order < o.order : sequence < o.sequence; }
    };
    struct View {
        float pixelsPerWorld;   // output pixels per world unit
        float turn;             // the camera's turn about z, degrees
    };

    void collect(eng::GameObject& obj);
    void drawSprite(eng::SpriteRenderer& s, const eng::Camera& cam, const View& view);
    void drawParticles(eng::ParticleEffect& e, const eng::Camera& cam, const View& view);
    // Draws `texture` centred on a canvas point; false when it is off the canvas.
    bool drawQuad(SDL_Texture* texture, eng::Vec2 canvasCentre, float pixelW, float pixelH, float turnDeg,
                  bool mirrorX, bool mirrorY, const std::string& file, SDL_Color tint);

    SDL_Renderer* renderer_;
    const CanvasViewport& viewport_;
    SpriteCache& sprites_;
    DrawLog* log_ = nullptr;
    const PoseBlend* blend_ = nullptr;
    std::vector<Item> items_;
    int sequence_ = 0;
    int spritesDrawn_ = 0;
    int layersDrawn_ = 0;
    int particlesDrawn_ = 0;
};

}  // namespace sdl
