#pragma once
// The sandbox ad networks on the desktop's screen, above the game: each visible banner as a strip
// at the bottom centre (or the top, where it was asked for), on its background colour when the game
// set one, and the full-screen ad
// as a "Test ad" card naming the network and the format, with a count-down and a close button.
//
// While a full-screen ad is up it takes every press: the close button (which means "skip" for a
// rewarded or interstitial ad not yet watched, and cannot be pressed in an interstitial's first
// 2 s) or the card itself (a click on the ad). The game gets none of them.
#include <SDL.h>

#include <memory>

#include "engine/math/Vec3.h"
#include "platform/sdl/AdOverlayPainter.h"
#include "platform/sdl/CanvasViewport.h"

namespace adsandbox {
class SandboxAds;
struct FullScreenView;
}  // namespace adsandbox

namespace sdl {

class AdOverlay {
public:
    // The close button's centre and size, in canvas units: the top right corner, clear of the card.
    static constexpr float kCloseX = 420, kCloseY = 840, kCloseSize = 160;

    AdOverlay(adsandbox::SandboxAds& ads, RenderThread& render, RenderList& list, const CanvasViewport& viewport,
              SpriteCache& sprites, eng::ContentLibrary& content);

    void draw();
    // A full-screen ad is on screen.
    bool showing() const;
    // Takes the event when a full-screen ad is on screen (true): every pointer and key event.
    bool take(const SDL_Event& e);

private:
    void drawBanners();
    void drawFullScreen(const adsandbox::FullScreenView& view);
    void press(eng::Vec2 at);

    adsandbox::SandboxAds& ads_;
    const CanvasViewport& viewport_;
    AdOverlayPainter paint_;
};

}  // namespace sdl
