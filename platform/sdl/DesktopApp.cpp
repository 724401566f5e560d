#include "platform/sdl/DesktopApp.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/startup/WorldAssembly.h"
#include "platform/sdl/AllocationCounter.h"
#include "platform/sdl/DrawLog.h"
#include "platform/sdl/EscapeButton.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/LaunchSeed.h"
#include "platform/sdl/Prewarm.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlInput.h"

namespace sdl {

namespace {
constexpr double kToolFrameSeconds = 1.0 / 60.0;
constexpr double kMaxFrameSeconds = 1.0 / 3.0;   // a stall (a dragged window) is not a leap in game time
constexpr double kPrewarmSecondsPerFrame = 0.004;

int64_t realtimeNanos() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {
    if (!options_.screenshot.empty()) mode_ = Mode::Screenshot;
    else if (options_.benchFrames > 0) mode_ = Mode::Bench;
}

DesktopApp::~DesktopApp() {
    // The world goes first, with its content and settings (its components may still talk to the
    // sound output), textures before their renderer, and SDL last.
    input_.reset();
    assembly_.reset();
    prewarm_.reset();
    scene_.reset();
    haptics_.reset();
    device_.reset();
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

bool DesktopApp::openWindow() {
    AllocationCounter::hookSdl();
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");   // held off only while the game asks
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");        // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");      // linear filtering when a texture is scaled
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::Log::error(std::string("window: cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        eng::Log::warning(std::string("haptics: no game controller support: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        eng::Log::error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    window_ = SDL_CreateWindow("Skyvolt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                               options_.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        eng::Log::error(std::string("window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (mode_ != Mode::Bench) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) {
        eng::Log::warning(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        eng::Log::error(std::string("window: no renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    updateViewport();
    return true;
}

void DesktopApp::updateViewport() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    viewport_.resize(ww, wh, ow, oh);
}

std::filesystem::path DesktopApp::prefsFile() const {
    if (!options_.prefsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.prefsDir, ec);
        if (ec) eng::Log::error("settings: cannot make the folder " + options_.prefsDir + ": " + ec.message());
        return std::filesystem::path(options_.prefsDir) / "prefs.json";
    }
    char* dir = SDL_GetPrefPath("Skyvolt", "Skyvolt");
    if (!dir) {
        eng::Log::error(std::string("settings: no folder to keep them in (") + SDL_GetError() +
                        "); they last until the window closes");
        return {};
    }
    std::filesystem::path file = std::filesystem::path(dir) / "prefs.json";
    SDL_free(dir);
    return file;
}

bool DesktopApp::startWorld() {
    std::string missing;
    if (!eng::WorldAssembly::contentFolderExists(options_.contentDir, missing)) {
        eng::Log::error(missing);
        return false;
    }
    const uint32_t seed = LaunchSeed::choose(options_.seed, mode_ != Mode::Play, LaunchSeed::systemEntropy);
    eng::Random::global().seed(seed);
    eng::Log::info(LaunchSeed::logLine(seed));
    audio_ = std::make_unique<SdlAudioOutput>();
    device_ = std::make_unique<SdlDevice>(options_.offline);
    device_->setScreenNeverSleeps(false);
    haptics_ = std::make_unique<SdlHaptics>();
    assembly_ = std::make_unique<eng::WorldAssembly>(
        eng::WorldAssembly::FrontEnd{options_.contentDir, prefsFile(), device_.get(), haptics_.get(), audio_.get()});
    // The game's own services, the real network clients, are handed over here, before the first
    // scene: assembly_->provide<Interface>(service).
    scene_ = std::make_unique<SceneRenderer>(renderer_, viewport_);
    if (mode_ == Mode::Bench) {
        drawLog_ = std::make_unique<DrawLog>();
        scene_->setDrawLog(drawLog_.get());
    }

    eng::World& world = assembly_->world();
    world.drawHook = [this, &world] { scene_->draw(world); };
    input_ = std::make_unique<SdlInput>(world.input(), viewport_);
    prewarm_ = std::make_unique<Prewarm>(scene_->sprites(), scene_->labels(), *audio_, viewport_);
    world.onSceneLoaded = [this, &world](const std::string&) { prewarm_->plan(world); };

    if (assembly_->start(options_.scene)) return true;
    assembly_->logFailure();
    return false;
}

void DesktopApp::setBackground(bool background) {
    if (background) input_->releaseAll();
    assembly_->world().setInBackground(background);
}

void DesktopApp::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateViewport();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            running_ = false;
            break;
        default:
            break;
    }
    // The tools draw a fixed sequence of frames: where the window manager puts focus must not
    // change what they show.
    if (mode_ != Mode::Play) return;
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) setBackground(false);
            break;
        default:
            break;
    }
}

void DesktopApp::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(e.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (mode_ == Mode::Play) setBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (mode_ == Mode::Play) setBackground(false);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                haptics_->handleEvent(e);
                break;
            default:
                input_->handle(e);
                break;
        }
    }
    for (int n = input_->takeEscapes(); n > 0; --n) EscapeButton::press(assembly_->world());
}

void DesktopApp::waitForNextFrame(int64_t frameStartNs) const {
    int fps = device_->targetFrameRate();
    if (fps <= 0) fps = 60;
    int64_t due = frameStartNs + 1000000000LL / fps;
    if (FrameStats::wallNanos() >= due) return;
    timespec ts{time_t(due / 1000000000), long(due % 1000000000)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
}

bool DesktopApp::saveScreenshot(const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
        // The back buffer's alpha means nothing on screen; keep the picture opaque.
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(s, file.c_str()) == 0;
    }
    if (!ok) eng::Log::error("screenshot " + file + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

void DesktopApp::printBenchReport(const FrameStats& stats, uint64_t steadyAllocations, uint64_t sdlAllocations,
                                  int steadyFrames, int allocatingFrames) const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const SceneRenderer::Counts& c = scene_->counts();
    std::printf("renderer: %s\noutput: %dx%d\n", info.name, viewport_.outputWidth(), viewport_.outputHeight());
    std::printf("drawn in the last frame: %d sprites (%d of them canvas-sized layers), %d particles, %d images, %d labels\n",
                c.sprites, c.layers, c.particles, c.images, c.labels);
    std::fputs(stats.report().c_str(), stdout);
    std::printf("sprite rasterisations: %d (%zu textures kept); still to make ready: %zu\n", scene_->sprites().rasterised(),
                scene_->sprites().size(), prewarm_->pending());
    if (AllocationCounter::available())
        std::printf("steady allocations: %llu in %d frames (%llu through SDL; %d frames allocated)\n",
                    static_cast<unsigned long long>(steadyAllocations), steadyFrames,
                    static_cast<unsigned long long>(sdlAllocations), allocatingFrames);
    else
        std::printf("steady allocations: not counted (configure with -DSKYVOLT_COUNT_ALLOCATIONS=ON)\n");
    std::printf("first frame epoch ns: %lld\npeak rss kb: %ld\n", static_cast<long long>(firstFrameEpochNs_),
                FrameStats::peakResidentKb());
    // What the last frame drew, for the floor program (bench/floor_sdl --draw-list).
    std::printf("draw list: %zu entries\n", drawLog_->size());
    drawLog_->write(stdout);
}

int DesktopApp::run() {
    if (!openWindow()) return 1;
    if (!startWorld()) return 2;

    const long toolFrames = mode_ == Mode::Screenshot ? options_.screenshotFrames
                            : mode_ == Mode::Bench    ? options_.benchFrames
                                                      : 0;
    // Steady play starts after a warm-up in which the caches fill and what the scene will show
    // has been made ready; only steady frames are measured.
    const long warmUp = mode_ == Mode::Bench ? std::min<long>(120, toolFrames / 4) : 0;
    bool steady = false;
    FrameStats stats(mode_ == Mode::Bench ? int(toolFrames) : 0);
    uint64_t steadyAllocations = 0, steadySdlAllocations = 0;
    int allocatingFrames = 0;
    int status = 0;
    int64_t previous = FrameStats::wallNanos();
    for (long frame = 0; running_; ++frame) {
        const int64_t start = FrameStats::wallNanos();
        const int64_t cpuStart = FrameStats::threadCpuNanos();
        const uint64_t allocStart = AllocationCounter::total();
        const uint64_t sdlStart = AllocationCounter::sdlCount();
        pollEvents();
        double dt = mode_ == Mode::Play ? std::clamp(double(start - previous) * 1e-9, 0.0, kMaxFrameSeconds)
                                        : kToolFrameSeconds;
        previous = start;
        if (!assembly_->frame(dt)) {
            assembly_->logFailure();
            status = 2;
            break;
        }
        const bool last = mode_ != Mode::Play && frame + 1 >= toolFrames;
        if (last && mode_ == Mode::Screenshot && !saveScreenshot(options_.screenshot)) status = 1;
        SDL_RenderPresent(renderer_);
        if (frame == 0) firstFrameEpochNs_ = realtimeNanos();
        // What the scene will show later gets ready in the time the frame leaves over.
        const bool preparing = !last && prewarm_->step(kPrewarmSecondsPerFrame);
        if (mode_ == Mode::Bench && steady) {
            stats.record(FrameStats::wallNanos() - start, FrameStats::threadCpuNanos() - cpuStart);
            uint64_t allocated = AllocationCounter::total() - allocStart;
            steadyAllocations += allocated;
            steadySdlAllocations += AllocationCounter::sdlCount() - sdlStart;
            if (allocated) ++allocatingFrames;
        }
        if (last) break;
        steady = steady || (frame + 1 >= warmUp && !preparing);
        if (mode_ == Mode::Play) waitForNextFrame(start);
    }
    if (mode_ == Mode::Bench && status == 0) {
        if (stats.frames() == 0) {
            eng::Log::error("bench: no steady frames to measure; give more --bench-frames");
            status = 1;
        } else {
            printBenchReport(stats, steadyAllocations, steadySdlAllocations, stats.frames(), allocatingFrames);
        }
    }
    if (!assembly_->prefs().flush()) status = status ? status : 1;
    return status;
}

}  // namespace sdl
