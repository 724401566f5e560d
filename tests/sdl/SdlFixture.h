#pragma once
// Shared pieces of the desktop layer's tests: a world with the engine's types, SDL's software
// renderer drawing into a surface (no window, no GPU), and small SVG files written for a test.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/RenderList.h"
#include "platform/sdl/RenderThread.h"

namespace sdl_test {

// A surface-backed software renderer of the given output size, a viewport for it, and a frame's
// list drawn on the spot (no thread) when shown.
class SurfaceTarget {
public:
    SurfaceTarget(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        viewport.resize(w, h, w, h);
        render = std::make_unique<sdl::RenderThread>(renderer);
    }
    ~SurfaceTarget() {
        render.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SurfaceTarget(const SurfaceTarget&) = delete;
    SurfaceTarget& operator=(const SurfaceTarget&) = delete;

    // Draws what has been written into the list.
    void show() { render->submit(list, false); }
    // The pixel at output (x, y) as 0xRRGGBB.
    Uint32 rgb(int x, int y) const {
        SDL_RenderFlush(renderer);
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        return row[x] & 0xFFFFFF;
    }
    // The pixel under a canvas point.
    Uint32 at(float cx, float cy) const { return rgb(int(viewport.pixelX(cx)), int(viewport.pixelY(cy))); }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    sdl::CanvasViewport viewport;
    std::unique_ptr<sdl::RenderThread> render;
    sdl::RenderList list;
};

// A world whose main camera has a known background; SDL's video is not needed.
class SdlWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::registerEngineTypes();
        if (!TTF_WasInit()) TTF_Init();
    }
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("sdl_test_" + std::to_string(::getpid()) + "_" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        world = std::make_unique<eng::World>();
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dir);
    }

    eng::Camera* addCamera(eng::Color background) {
        eng::GameObject* o = world->createObject("Main Camera");
        o->setTag("MainCamera");
        o->transform().setLocalPosition({0, 0, -10});
        auto* cam = o->addComponent<eng::Camera>();
        cam->backgroundColor = background;
        return cam;
    }
    eng::GameObject* addCanvas(int sortingOrder = 0) {
        eng::GameObject* o = world->createObject("Canvas");
        o->addComponent<eng::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A sprite asset for an SVG of w x h pixels (216 a world unit) with the given body.
    const eng::SpriteAsset& svg(const std::string& name, int w, int h, const std::string& body) {
        auto path = dir / (name + ".svg");
        std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                            << "\" viewBox=\"0 0 " << w << " " << h << "\">" << body << "</svg>";
        auto a = std::make_unique<eng::SpriteAsset>();
        a->name = name;
        a->path = path.string();
        a->width = float(w) / 216;
        a->height = float(h) / 216;
        assets.push_back(std::move(a));
        return *assets.back();
    }

    std::filesystem::path dir;
    std::unique_ptr<eng::World> world;
    std::vector<std::unique_ptr<eng::SpriteAsset>> assets;
};

}  // namespace sdl_test
