#pragma once
// The thread that owns SDL's renderer. The main thread writes each frame down (RenderList) and
// hands it over; this thread draws and presents it while the main thread runs the next frame, so
// the graphics driver's work (for Mesa's software rasteriser, most of a frame's CPU) is off the
// thread that runs the game. Only one frame is ever in flight: handing over the next waits for the
// last to be drawn.
//
// Everything else that touches the renderer or a texture (making, filling and letting go of
// textures, reading pixels back, asking the output's size) goes through run(), which does it on
// this thread, after the frame in flight, and waits. So a texture changed or let go by run() is
// never one that the frame in flight still draws with; and a texture let go must not be one the
// frame being written down has drawn already.
//
// The renderer's own bookkeeping of window changes (SDL runs it for each window event, on the
// thread that pumps events) would race with the drawing, so window events are held back as they
// arrive and sent on from this thread before its next frame: the renderer sees the change here,
// and the main thread sees the event a frame later, with the renderer already at the new size.
//
// Made over a renderer of the caller's own (the tests' software renderer), there is no thread:
// everything runs on the spot, a frame handed over is drawn at once.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/log/LogOnce.h"
#include "platform/sdl/RenderList.h"

namespace sdl {

class RenderThread {
public:
    // No thread: `renderer` is the caller's, used on the caller's thread, and not destroyed here.
    explicit RenderThread(SDL_Renderer* renderer);
    // Starts the thread and makes the renderer there with `make`, which may log but must not touch
    // the main thread's state. nullptr, with `error` said, when it makes none. With
    // `holdWindowEvents`, window events are held back (see above) until this is destroyed.
    static std::unique_ptr<RenderThread> start(const std::function<SDL_Renderer*()>& make, bool holdWindowEvents,
                                               std::string& error);
    // Waits for the frame in flight, then destroys the renderer on its thread (not one given).
    ~RenderThread();
    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    bool threaded() const { return thread_.joinable(); }

    // Hands `frame` over to be drawn, and presented when `present` says so; once the frame before
    // it has been drawn. `frame` comes back empty, with storage kept, to write the next frame in.
    void submit(RenderList& frame, bool present);
    // Waits until the frame handed over has been drawn (and presented).
    void finish();
    // Runs `f(renderer)` on the renderer's thread after the frame in flight, and returns when it
    // has run. No allocation: `f` is called where it is.
    template <class F>
    void run(F&& f) {
        using Fn = std::remove_reference_t<F>;
        call(+[](void* fn, SDL_Renderer* r) { (*static_cast<Fn*>(fn))(r); }, const_cast<void*>(static_cast<const void*>(&f)));
    }
    // Lets a texture go on the renderer's thread (nullptr: nothing).
    void destroy(SDL_Texture* texture);
    // A texture's deleter for std::unique_ptr, letting it go on `render`'s thread.
    struct Destroy {
        RenderThread* render = nullptr;
        void operator()(SDL_Texture* t) const { render->destroy(t); }
    };

    // Allocations the renderer's thread made while drawing frames (operator new and SDL's), for
    // the benchmark's count of steady frames.
    uint64_t drawingAllocations() const { return drawingAllocations_.load(std::memory_order_relaxed); }
    // The renderer's thread's CPU time spent drawing and presenting frames so far.
    int64_t drawingCpuNanos() const { return drawingCpuNs_.load(std::memory_order_relaxed); }
    // How many frames have been drawn so far.
    uint64_t framesDrawn() const;

private:
    RenderThread() = default;
    using Call = void (*)(void*, SDL_Renderer*);
    void call(Call fn, void* arg);
    void loop();
    void drawFrame();
    void draw(RenderList& frame, bool present);
    void sendHeldEvents();
    static int holdBack(void* self, SDL_Event* event);

    SDL_Renderer* renderer_ = nullptr;
    bool ownsRenderer_ = false;
    std::thread thread_;
    std::thread::id threadId_;

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    enum class Job { None, Frame, Call, Stop };
    Job job_ = Job::None;
    RenderList inFlight_;
    bool present_ = false;
    Call callFn_ = nullptr;
    void* callArg_ = nullptr;
    uint64_t framesDrawn_ = 0;
    std::atomic<uint64_t> drawingAllocations_{0};
    std::atomic<int64_t> drawingCpuNs_{0};
    eng::LogOnce said_;   // the drawing's failures

    bool holding_ = false;
    std::mutex heldMutex_;
    std::vector<SDL_Event> held_, sending_;
};

}  // namespace sdl
