#include "platform/sdl/RenderThread.h"

#include <pthread.h>
#include <time.h>

#include "engine/memory/HeapCount.h"
#include "platform/sdl/AllocationCounter.h"

namespace sdl {

namespace {
// Window events that can pile up between two frames (a drag's sizes) without growing the store.
constexpr size_t kHeldEventsKept = 256;

int64_t threadCpuNanos() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

RenderThread::RenderThread(SDL_Renderer* renderer) : renderer_(renderer) {}

std::unique_ptr<RenderThread> RenderThread::start(const std::function<SDL_Renderer*()>& make, bool holdWindowEvents,
                                                  std::string& error) {
    std::unique_ptr<RenderThread> t(new RenderThread);
    t->ownsRenderer_ = true;
    bool made = false;
    std::string failure;
    RenderThread* self = t.get();
    // The renderer (and a GL context with it) is made on the thread that will draw with it.
    t->thread_ = std::thread([self, &make, &made, &failure] {
        pthread_setname_np(pthread_self(), "render");
        SDL_Renderer* r = make();
        if (!r) failure = SDL_GetError();   // SDL's error is the thread's own
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->renderer_ = r;
            made = true;
        }
        self->done_.notify_all();
        if (r) self->loop();
        SDL_TLSCleanup();   // SDL's error text is kept per thread; this one is not SDL's own
    });
    {
        std::unique_lock<std::mutex> lock(t->mutex_);
        t->threadId_ = t->thread_.get_id();
        t->done_.wait(lock, [&] { return made; });
    }
    if (!t->renderer_) {
        t->thread_.join();
        error = "window: no renderer: " + failure;
        return nullptr;
    }
    if (holdWindowEvents) {
        t->held_.reserve(kHeldEventsKept);
        t->sending_.reserve(kHeldEventsKept);
        // Setting a filter drops what is queued: what is queued is taken out and put back.
        std::vector<SDL_Event> queued(kHeldEventsKept);
        SDL_PumpEvents();
        const int n = SDL_PeepEvents(queued.data(), int(queued.size()), SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        t->holding_ = true;
        SDL_SetEventFilter(&RenderThread::holdBack, t.get());
        if (n > 0) SDL_PeepEvents(queued.data(), n, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    return t;
}

RenderThread::~RenderThread() {
    if (holding_) SDL_SetEventFilter(nullptr, nullptr);
    if (!threaded()) return;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return job_ == Job::None; });
        job_ = Job::Stop;
    }
    wake_.notify_one();
    thread_.join();
}

int RenderThread::holdBack(void* self, SDL_Event* event) {
    auto* t = static_cast<RenderThread*>(self);
    if (event->type != SDL_WINDOWEVENT || std::this_thread::get_id() == t->threadId_) return 1;
    std::lock_guard<std::mutex> lock(t->heldMutex_);
    t->held_.push_back(*event);
    return 0;
}

void RenderThread::sendHeldEvents() {
    {
        std::lock_guard<std::mutex> lock(heldMutex_);
        sending_.swap(held_);
    }
    // Pushed from here, SDL runs the renderer's handling of each on this thread, then queues it.
    for (SDL_Event& e : sending_) SDL_PushEvent(&e);
    sending_.clear();
}

void RenderThread::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return job_ != Job::None; });
            job = job_;
        }
        if (job == Job::Stop) break;
        if (job == Job::Frame) drawFrame();
        else callFn_(callArg_, renderer_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (job == Job::Frame) ++framesDrawn_;
            job_ = Job::None;
        }
        done_.notify_all();
    }
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
}

void RenderThread::drawFrame() {
    const int64_t cpuBefore = threadCpuNanos();
    if (holding_) sendHeldEvents();
    const uint64_t before = eng::HeapCount::onThisThread() + AllocationCounter::sdlOnThisThread();
    draw(inFlight_, present_);
    drawingAllocations_.fetch_add(eng::HeapCount::onThisThread() + AllocationCounter::sdlOnThisThread() - before,
                                  std::memory_order_relaxed);
    drawingCpuNs_.fetch_add(threadCpuNanos() - cpuBefore, std::memory_order_relaxed);
}

void RenderThread::draw(RenderList& frame, bool present) {
    // A failing draw fails every frame: each different failure is said once.
    if (const char* error = frame.replay(renderer_); *error) said_.warning(std::string("drawing: ") + error);
    if (present) SDL_RenderPresent(renderer_);
    frame.reset();
}

void RenderThread::submit(RenderList& frame, bool present) {
    if (!threaded()) {
        draw(frame, present);
        ++framesDrawn_;
        return;
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return job_ == Job::None; });
        inFlight_.swap(frame);
        present_ = present;
        job_ = Job::Frame;
    }
    wake_.notify_one();
}

void RenderThread::finish() {
    if (!threaded()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return job_ == Job::None; });
}

void RenderThread::call(Call fn, void* arg) {
    if (!threaded() || std::this_thread::get_id() == threadId_) {
        fn(arg, renderer_);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return job_ == Job::None; });
    callFn_ = fn;
    callArg_ = arg;
    job_ = Job::Call;
    wake_.notify_one();
    // Only the main thread hands work over, so the next time nothing is waiting, this call has run.
    done_.wait(lock, [&] { return job_ == Job::None; });
}

void RenderThread::destroy(SDL_Texture* texture) {
    if (texture) run([texture](SDL_Renderer*) { SDL_DestroyTexture(texture); });
}

uint64_t RenderThread::framesDrawn() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return framesDrawn_;
}

}  // namespace sdl
