#pragma once
// The drawing pieces of the ad overlays, in canvas units (origin at the centre, y up): the game's
// own UI sprites, flat rounded panels, and text in the content's fonts with the dark outline the
// game's labels use. Text is rendered once per string, size and colour and kept while in use.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/RenderList.h"
#include "platform/sdl/RenderThread.h"
#include "platform/sdl/SpriteCache.h"

namespace eng {
class ContentLibrary;
}

namespace sdl {

class AdOverlayPainter {
public:
    AdOverlayPainter(RenderThread& render, RenderList& list, const CanvasViewport& viewport, SpriteCache& sprites,
                     eng::ContentLibrary& content);
    ~AdOverlayPainter();
    AdOverlayPainter(const AdOverlayPainter&) = delete;
    AdOverlayPainter& operator=(const AdOverlayPainter&) = delete;

    void beginFrame();
    void fill(SDL_Color colour);   // the whole canvas
    void sprite(const std::string& name, float cx, float cy, float w, float h);
    void roundedRect(float cx, float cy, float w, float h, float radius, SDL_Color colour);
    // `font` is a name of fonts.json ("display", "text"); `size` the text's height in canvas units.
    void text(const std::string& line, const std::string& font, float size, float cx, float cy, SDL_Color colour,
              bool outlined = true);

private:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    using Key = std::tuple<std::string, std::string, int, Uint32, bool>;
    Rendered* render(const Key& key);

    RenderThread& render_;
    RenderList& list_;
    const CanvasViewport& viewport_;
    SpriteCache& sprites_;
    eng::ContentLibrary& content_;
    FontLocator fonts_;
    std::map<Key, Rendered> texts_;
    long frame_ = 0;
};

}  // namespace sdl
