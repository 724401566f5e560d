// The renderer's own thread: frames drawn in the order they were handed over, work run there after
// the frame in flight, window events held back and sent on from there, and a failing draw said
// once. SDL's software renderer draws into a surface (no window, no GPU).
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/LogCapture.h"
#include "platform/sdl/RenderList.h"
#include "platform/sdl/RenderThread.h"

namespace {

class RenderThreadTest : public ::testing::Test {
protected:
    static constexpr int kSize = 16;
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
    }
    void TearDown() override {
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
    std::unique_ptr<sdl::RenderThread> start(bool holdWindowEvents = false) {
        std::string error;
        SDL_Surface* target = surface;
        auto t = sdl::RenderThread::start(
            [target] {
                SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
                if (r) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                return r;
            },
            holdWindowEvents, error);
        EXPECT_TRUE(t) << error;
        return t;
    }
    // The pixel at (x, y) as the renderer's thread sees it, everything handed over before drawn.
    Uint32 pixel(sdl::RenderThread& render, int x, int y) {
        Uint32 p = 0;
        render.run([&](SDL_Renderer* r) {
            SDL_RenderFlush(r);
            p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
        });
        return p;
    }
    // Everything queued, as a frame's event loop takes it.
    static std::vector<SDL_Event> poll() {
        std::vector<SDL_Event> out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) out.push_back(e);
        return out;
    }
    SDL_Surface* surface = nullptr;
};

TEST_F(RenderThreadTest, FramesAreDrawnInOrderOnTheRenderersThreadAndTheirListsComeBack) {
    auto render = start();
    ASSERT_TRUE(render && render->threaded());
    std::thread::id drawnOn;
    render->run([&](SDL_Renderer*) { drawnOn = std::this_thread::get_id(); });
    EXPECT_NE(drawnOn, std::this_thread::get_id());

    sdl::RenderList list;
    for (Uint8 i = 1; i <= 40; ++i) {
        // The whole frame grey level i, then its left half red: each frame must be drawn whole,
        // after the one before.
        list.setDrawColor(i, i, i, 255);
        list.clear();
        list.setDrawColor(255, 0, 0, 255);
        list.fillRect({0, 0, kSize / 2.0f, kSize});
        render->submit(list, false);
        EXPECT_TRUE(list.empty()) << "the list comes back to write the next frame in";
        if (i % 8 == 0) {
            EXPECT_EQ(pixel(*render, kSize - 1, 0), Uint32(i) * 0x010101u) << "frame " << int(i);
            EXPECT_EQ(pixel(*render, 0, 0), 0xFF0000u);
        }
    }
    render->finish();
    EXPECT_EQ(render->framesDrawn(), 40u);
}

TEST_F(RenderThreadTest, ClipsTintsAndTrianglesAreReplayedAsGiven) {
    auto render = start();
    ASSERT_TRUE(render);
    SDL_Texture* white = nullptr;
    render->run([&](SDL_Renderer* r) {
        white = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Uint32 px = 0xFFFFFFFF;
        SDL_UpdateTexture(white, nullptr, &px, 4);
    });
    ASSERT_NE(white, nullptr);
    sdl::RenderList list;
    list.setDrawColor(0, 0, 0, 255);
    list.clear();
    const SDL_Rect left{0, 0, kSize / 2, kSize};
    list.setClip(&left);   // the copy below covers everything, but only the left half shows
    list.setTint(white, {0, 0, 255, 255});
    list.copyEx(white, {0, 0, kSize, kSize}, 0, SDL_FLIP_NONE);
    list.setClip(nullptr);
    // A plain triangle in the bottom right corner.
    const SDL_Color green{0, 255, 0, 255};
    const SDL_Vertex tri[3] = {{{kSize, kSize / 2.0f}, green, {0, 0}}, {{kSize, kSize}, green, {0, 0}},
                               {{kSize / 2.0f, kSize}, green, {0, 0}}};
    list.geometry(nullptr, tri, 3, nullptr, 0);
    render->submit(list, false);
    EXPECT_EQ(pixel(*render, 2, 2), 0x0000FFu);
    EXPECT_EQ(pixel(*render, kSize - 3, 2), 0x000000u);
    EXPECT_EQ(pixel(*render, kSize - 1, kSize - 1), 0x00FF00u);
    render->destroy(white);
}

TEST_F(RenderThreadTest, WindowEventsReachTheRendererFromItsOwnThreadAndThenTheQueue) {
    SDL_Event early{};
    early.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&early), 1);   // queued before the thread starts: kept
    auto render = start(true);
    ASSERT_TRUE(render);

    // SDL runs its watchers (the renderer's among them) on the thread that pushes an event.
    struct Seen {
        std::atomic<int> onMain{0}, elsewhere{0};
        std::thread::id main = std::this_thread::get_id();
    } seen;
    auto watch = [](void* data, SDL_Event* e) {
        auto* s = static_cast<Seen*>(data);
        if (e->type == SDL_WINDOWEVENT) (std::this_thread::get_id() == s->main ? s->onMain : s->elsewhere)++;
        return 0;
    };
    SDL_AddEventWatch(watch, &seen);

    std::vector<SDL_Event> got = poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, SDL_USEREVENT);

    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 300;
    SDL_PushEvent(&resized);
    SDL_Event other{};
    other.type = SDL_USEREVENT;
    SDL_PushEvent(&other);
    got = poll();
    ASSERT_EQ(got.size(), 1u) << "the window event waits for the next frame";
    EXPECT_EQ(got[0].type, SDL_USEREVENT) << "other events are not held";
    EXPECT_EQ(seen.onMain.load(), 0);

    sdl::RenderList frame;
    render->submit(frame, false);
    render->finish();
    EXPECT_EQ(seen.elsewhere.load(), 1);
    got = poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, SDL_WINDOWEVENT);
    EXPECT_EQ(got[0].window.event, SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(got[0].window.data1, 300);
    SDL_DelEventWatch(watch, &seen);
}

TEST_F(RenderThreadTest, AFailingDrawIsSaidOnceAndTheFramesGoOn) {
    auto render = start();
    ASSERT_TRUE(render);
    // A texture of another renderer: SDL refuses to draw it with this one.
    SDL_Surface* elsewhere = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* other = SDL_CreateSoftwareRenderer(elsewhere);
    SDL_Texture* foreign = SDL_CreateTexture(other, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    ASSERT_NE(foreign, nullptr);
    {
        eng::LogCapture log;
        sdl::RenderList list;
        for (int i = 0; i < 5; ++i) {
            list.setDrawColor(0, 0, 200, 255);
            list.clear();
            list.copy(foreign, {0, 0, 4, 4});
            render->submit(list, false);
        }
        render->finish();
        EXPECT_EQ(pixel(*render, 8, 8), 0x0000C8u) << "the rest of the frame is drawn";
        const auto lines = log.snapshot();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, eng::LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("drawing: "), std::string::npos) << lines[0].text;
    }
    SDL_DestroyTexture(foreign);
    SDL_DestroyRenderer(other);
    SDL_FreeSurface(elsewhere);
}

}  // namespace
