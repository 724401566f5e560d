#include "platform/sdl/DesktopApp.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/memory/HeapCount.h"
#include "engine/scene/ObjectPath.h"
#include "engine/startup/WorldAssembly.h"
#include "engine/ui/Button.h"
#include "platform/services/ads/SandboxAds.h"
#include "platform/sdl/AdOverlay.h"
#include "platform/sdl/AllocationCounter.h"
#include "platform/sdl/BackButton.h"
#include "platform/sdl/DrawLog.h"
#include "platform/sdl/EscapeButton.h"
#include "platform/sdl/GameControllers.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/LaunchSeed.h"
#include "platform/sdl/Prewarm.h"
#include "platform/sdl/RenderThread.h"
#include "platform/sdl/ReplayRecorder.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/ShownButton.h"
#include "platform/services/config/CurlConfigClient.h"
#include "platform/services/config/RecordingConfigClient.h"
#include "platform/services/push/MosquittoPushClient.h"

namespace sdl {

namespace {
constexpr double kFrameSeconds = eng::FixedTicks::kTick;
constexpr double kPrewarmSecondsPerFrame = 0.004;
// How long a new window size holds before the scene is made ready at it: a drag passes through
// many sizes, and rasterising the scene at each would only fill memory.
constexpr int64_t kResizeSettleNs = 250'000'000;
constexpr const char* kTitle = "Skyvolt";
constexpr const char* kTitleNotSaving = "Skyvolt (nothing is being saved)";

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
    // The ad networks stop first (they post into the world's queue), then the world goes, with its
    // content and settings (its components may still talk to the sound output and hold the
    // networks' ads), then the networks, textures before their renderer, and SDL last.
    if (ads_) ads_->stop();
    ShownButton::setObserver({});
    input_.reset();
    overlay_.reset();
    if (assembly_) {
        // The services go before the world whose main-thread queue they post to.
        assembly_->world().provide<RemoteConfigClient>(nullptr);
        assembly_->world().provide<PushClient>(nullptr);
    }
    push_.reset();
    config_.reset();
    recordingConfig_.reset();
    recorder_.reset();
    assembly_.reset();
    ads_.reset();
    prewarm_.reset();
    scene_.reset();
    haptics_.reset();
    controllers_.reset();
    device_.reset();
    audio_.reset();
    render_.reset();   // after every texture, before the window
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
    // The window names itself after the desktop entry, so the dock shows the game's icon for it.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", SKYVOLT_APP_ID);
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", SKYVOLT_APP_ID);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::Log::error(std::string("window: cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        eng::Log::warning(std::string("controller: no game controller support: ") + SDL_GetError());
    controllers_ = std::make_unique<GameControllers>();
    controllers_->openAll();
    if (TTF_Init() != 0) {
        eng::Log::error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    // The tools draw at exactly the size asked, wherever the player left the window last.
    std::optional<WindowPlacement> kept;
    if (mode_ == Mode::Play && !data_.path().empty()) {
        std::string warning;
        kept = WindowPlacement::read(data_.file("window.json"), warning);
        if (!warning.empty()) eng::Log::warning(warning);
    }
    const WindowPlacement start = WindowKeeper::startingPlace(kept, options_.windowGiven || mode_ != Mode::Play,
                                                              options_.windowWidth, options_.windowHeight);
    window_ = SDL_CreateWindow(data_.writable() ? kTitle : kTitleNotSaving, WindowKeeper::createX(start),
                               WindowKeeper::createY(start), start.width, start.height, WindowKeeper::createFlags(start));
    if (!window_) {
        eng::Log::error(std::string("window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    windowKeeper_.attach(window_, start);
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (mode_ != Mode::Bench) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Window* window = window_;
    std::string error;
    render_ = RenderThread::start(
        [window, flags] {
            SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
            if (!r) {
                eng::Log::warning(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
                r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            }
            if (r) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            return r;
        },
        true, error);
    if (!render_) {
        eng::Log::error(error);
        return false;
    }
    updateViewport();
    return true;
}

void DesktopApp::updateViewport() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    render_->run([&](SDL_Renderer* r) { SDL_GetRendererOutputSize(r, &ow, &oh); });
    viewport_.resize(ww, wh, ow, oh);
}

void DesktopApp::keepWindowPlace() const {
    if (mode_ != Mode::Play || !data_.writable()) return;
    std::string error;
    if (!windowKeeper_.placement().write(data_.file("window.json"), error)) eng::Log::warning(error);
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
    audio_->holdDecoding(true);   // until the first frame is on screen
    device_ = std::make_unique<SdlDevice>(options_.offline);
    device_->setScreenNeverSleeps(false);
    haptics_ = std::make_unique<SdlHaptics>(*controllers_);
    assembly_ = std::make_unique<eng::WorldAssembly>(eng::WorldAssembly::FrontEnd{
        options_.contentDir, data_.file("prefs.json"), device_.get(), haptics_.get(), audio_.get()});
    // What is kept there is still read; nothing is written to a folder that cannot take it.
    if (!data_.writable()) assembly_->prefs().stopSaving();
    // The game's own services, the real network clients, are handed over here, before the first
    // scene.
    eng::MainThreadQueue& mainThread = assembly_->world().mainThread();
    services::CurlConfigClient::Options config;
    config.url = !options_.configUrl.empty() ? options_.configUrl
                                             : services::CurlConfigClient::bundledUrl(options_.contentDir);
    config_ = std::make_unique<services::CurlConfigClient>(mainThread, std::move(config));
    if (!options_.record.empty()) {
        recordingConfig_ = std::make_unique<services::RecordingConfigClient>(
            *config_, mainThread, [this](const services::ConfigReplayEvent& e) {
                if (recorder_) recorder_->noteConfig(assembly_->world(), e);
            });
        assembly_->provide<RemoteConfigClient>(recordingConfig_.get());
    } else {
        assembly_->provide<RemoteConfigClient>(config_.get());
    }
    services::MosquittoPushClient::Options push;
    push.broker = options_.pushBroker ? *options_.pushBroker
                                      : services::MosquittoPushClient::brokerFromSettings(options_.contentDir);
    // The token is kept beside the prefs file; without a folder for those, it lasts the run.
    const std::filesystem::path prefs = assembly_->prefs().file();
    if (!prefs.empty()) push.tokenFile = prefs.parent_path() / "push-token";
    push_ = std::make_unique<services::MosquittoPushClient>(mainThread, std::move(push));
    assembly_->provide<PushClient>(push_.get());
    std::string adsError;
    auto behaviour = adsandbox::SandboxAds::LoadBehaviour(options_.adsFile, options_.contentDir, adsError);
    if (!behaviour) {
        eng::Log::error(adsError);
        return false;
    }
    // The sandbox ad networks, with the person at the window as the viewer of their ads. Their
    // time is the world's frames, as in the headless driver, so a session and its replay see the
    // same ads at the same frames, and a screenshot shows the same ad every run.
    ads_ = std::make_unique<adsandbox::SandboxAds>(std::move(*behaviour), adsandbox::SandboxScheduler::Clock::Frames,
                                                   adsandbox::SandboxCore::Viewers::Person);
    ads_->setReachability([this] { return device_->internetReachable(); });
    ads_->provideTo(*assembly_);
    scene_ = std::make_unique<SceneRenderer>(*render_, frame_, viewport_);
    if (mode_ == Mode::Bench) {
        drawLog_ = std::make_unique<DrawLog>();
        scene_->setDrawLog(drawLog_.get());
    }

    eng::World& world = assembly_->world();
    overlay_ = std::make_unique<AdOverlay>(*ads_, *render_, frame_, viewport_, scene_->sprites(), assembly_->content());
    // Playing, every world frame notes where things are, and the last of a display frame draws.
    if (mode_ == Mode::Play) scene_->setBlend(&blend_);
    world.drawHook = [this, &world] {
        if (mode_ == Mode::Play) blend_.capture(world);
        if (drawInFrame_) drawWorld();
    };
    input_ = std::make_unique<SdlInput>(world.input(), viewport_);
    prewarm_ = std::make_unique<Prewarm>(scene_->sprites(), scene_->labels(), *audio_, viewport_);
    world.onSceneLoaded = [this, &world](const std::string&) {
        prewarm_->plan(world);
        if (recorder_) recorder_->sceneLoaded(world);
    };
    if (!options_.record.empty() && !startRecording(seed)) return false;

    if (!assembly_->start(options_.scene)) {
        assembly_->logFailure();
        return false;
    }
    std::string error;
    if (recorder_ && !recorder_->open(world, error)) {
        eng::Log::error(error);
        return false;
    }
    return true;
}

bool DesktopApp::startRecording(uint32_t seed) {
    eng::World& world = assembly_->world();
    recorder_ = std::make_unique<ReplayRecorder>(options_.record);
    std::string error;
    if (!recorder_->begin({options_.contentDir, seed, device_->internetReachable(), options_.adsFile},
                          assembly_->prefs(), error)) {
        eng::Log::error(error);
        return false;
    }
    world.input().setObserver([this, &world](eng::Input::Kind kind, eng::Vec2 pos, bool toUi) {
        recorder_->note(world, eng::SessionEvent::pointer(kind, pos, toUi));
    });
    ShownButton::setObserver([this, &world](eng::Button& b) {
        recorder_->note(world, eng::SessionEvent::click(eng::ObjectPath::of(world, b.gameObject())));
    });
    ads_->setActionObserver([this, &world](adsandbox::SandboxCore::Action a) { recorder_->noteAd(world, a); });
    return true;
}

void DesktopApp::drawWorld() {
    scene_->draw(assembly_->world());
    overlay_->draw();
}

void DesktopApp::setBackground(bool background) {
    if (background) input_->releaseAll();
    if (background == assembly_->world().inBackground()) return;
    if (recorder_)
        recorder_->note(assembly_->world(), eng::SessionEvent::named(background ? eng::SessionEvent::Kind::Background
                                                                                 : eng::SessionEvent::Kind::Foreground));
    assembly_->world().setInBackground(background);
    ads_->appStateChanged(background);
}

void DesktopApp::handleWindowEvent(const SDL_WindowEvent& e) {
    windowKeeper_.handleWindowEvent(e);
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
            const float before = viewport_.pixelsPerUnit();
            updateViewport();
            if (viewport_.pixelsPerUnit() != before) {
                replanSizes_ = true;
                sizeChangedNs_ = FrameStats::wallNanos();
            }
            break;
        }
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
            pauseRequest_.request();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
                setBackground(false);
                pauseRequest_.withdraw();   // a pause that landed stays; one still waiting is the player's now
            }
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
                if (mode_ == Mode::Play) {
                    setBackground(true);
                    pauseRequest_.request();
                }
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (mode_ == Mode::Play) setBackground(false);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                if (controllers_->handle(e)) {
                    input_->releasePad();
                    if (mode_ == Mode::Play) pauseRequest_.request();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!windowKeeper_.handleKey(e.key)) input_->handle(e);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                controllers_->handle(e);
                input_->handle(e);
                break;
            default:
                // A full-screen ad takes every press; the game hears none of them.
                if (!overlay_->take(e)) input_->handle(e);
                break;
        }
    }
    const bool adShowing = overlay_->showing();
    if (adShowing && !adShowing_) input_->releaseAll();   // what the game held lets go under the ad
    adShowing_ = adShowing;
    eng::World& world = assembly_->world();
    if (input_->takePresses() > 0) pauseRequest_.withdraw();
    for (int n = input_->takeEscapes(); n > 0; --n) EscapeButton::press(world);
    for (int n = input_->takeBacks(); n > 0; --n) BackButton::press(world);
    pauseRequest_.update(world);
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
    render_->run([&](SDL_Renderer* r) { SDL_GetRendererOutputSize(r, &w, &h); });
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string error = s ? "" : SDL_GetError();
    if (s)
        render_->run([&](SDL_Renderer* r) {
            if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) error = SDL_GetError();
        });
    bool ok = error.empty();
    if (ok) {
        // The back buffer's alpha means nothing on screen; keep the picture opaque.
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(s, file.c_str()) == 0;
        if (!ok) error = IMG_GetError();
    }
    if (!ok) eng::Log::error("screenshot " + file + ": " + error);
    if (s) SDL_FreeSurface(s);
    return ok;
}

bool DesktopApp::present(bool screenshot) {
    if (!screenshot) {
        render_->submit(frame_, true);
        return true;
    }
    render_->submit(frame_, false);
    const bool ok = saveScreenshot(options_.screenshot);
    render_->run([](SDL_Renderer* r) { SDL_RenderPresent(r); });
    return ok;
}

void DesktopApp::printBenchReport(const FrameStats& stats, uint64_t steadyAllocations, uint64_t sdlAllocations,
                                  uint64_t renderAllocations, int64_t renderCpuNs, int steadyFrames,
                                  int allocatingFrames) const {
    SDL_RendererInfo info{};
    render_->run([&](SDL_Renderer* r) { SDL_GetRendererInfo(r, &info); });
    const SceneRenderer::Counts& c = scene_->counts();
    std::printf("renderer: %s\noutput: %dx%d\n", info.name, viewport_.outputWidth(), viewport_.outputHeight());
    std::printf("drawn in the last frame: %d sprites (%d of them canvas-sized layers), %d particles, %d images, %d labels\n",
                c.sprites, c.layers, c.particles, c.images, c.labels);
    std::fputs(stats.report().c_str(), stdout);
    // The drawing handed over is the renderer's thread's work: what it costs, beside the main's.
    std::printf("renderer cpu mean ms: %.3f\n", double(renderCpuNs) / 1e6 / std::max(1, steadyFrames));
    std::printf("sprite rasterisations: %d (%zu textures kept); still to make ready: %zu\n", scene_->sprites().rasterised(),
                scene_->sprites().size(), prewarm_->pending());
    std::printf("labels baked: %d times; drawn from a bake %d times\n", scene_->labels().bakes(), scene_->labels().bakedDraws());
    if (eng::HeapCount::counting())
        std::printf("steady allocations: %llu in %d frames on the main thread (%llu through SDL; %d frames allocated), "
                    "%llu on the renderer's thread drawing them\n",
                    static_cast<unsigned long long>(steadyAllocations), steadyFrames,
                    static_cast<unsigned long long>(sdlAllocations), allocatingFrames,
                    static_cast<unsigned long long>(renderAllocations));
    else
        std::printf("steady allocations: not counted (configure with -DSKYVOLT_COUNT_ALLOCATIONS=ON)\n");
    std::printf("first frame epoch ns: %lld\npeak rss kb: %ld\n", static_cast<long long>(firstFrameEpochNs_),
                FrameStats::peakResidentKb());
    // What the last frame drew, for the floor program (bench/floor_sdl --draw-list).
    std::printf("draw list: %zu entries\n", drawLog_->size());
    drawLog_->write(stdout);
}

bool DesktopApp::worldFrame(bool draw) {
    // The internet as this frame sees it, the whole frame.
    device_->holdReachability();
    if (recorder_) recorder_->noteOnline(assembly_->world(), device_->internetReachable());
    drawInFrame_ = draw;
    // A full-screen ad covers the game, which stops behind it as on a phone.
    const bool ok = assembly_->frame(ads_->coversGame() ? 0.0 : kFrameSeconds);
    drawInFrame_ = true;
    ads_->advanceTo(double(++worldFrames_) * kFrameSeconds);
    if (recorder_) recorder_->frameDone();
    return ok;
}

bool DesktopApp::scriptedFrame() {
    pollEvents();
    audio_->poll();
    const bool ok = worldFrame(true);
    present(false);
    return ok;
}

int DesktopApp::run() {
    data_ = DataFolder::open(options_.prefsDir);
    if (!data_.writable()) eng::Log::error(data_.problem());
    if (!openWindow()) return 1;
    if (!startWorld()) return 2;
    int scripted = 0;
    if (mode_ == Mode::Screenshot && options_.script) {
        ToolDrive drive{assembly_->world(), [this] { return scriptedFrame(); },
                        [this](const std::string& scene) { return assembly_->loadScene(scene); },
                        [this](bool on) { device_->setOffline(!on); }, *ads_};
        scripted = options_.script(drive);
        if (scripted == 2) {
            assembly_->logFailure();
            assembly_->prefs().flush();
            return 2;
        }
    }

    const long toolFrames = mode_ == Mode::Screenshot ? options_.screenshotFrames
                            : mode_ == Mode::Bench    ? options_.benchFrames
                                                      : 0;
    // Steady play starts after a warm-up in which the caches fill and what the scene will show
    // has been made ready; only steady frames are measured.
    const long warmUp = mode_ == Mode::Bench ? std::min<long>(120, toolFrames / 4) : 0;
    bool steady = false;
    // Every measured frame's draw list, for the floor to draw frame by frame.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> drawLists(nullptr, std::fclose);
    if (mode_ == Mode::Bench && !options_.drawLists.empty()) {
        drawLists.reset(std::fopen(options_.drawLists.c_str(), "w"));
        if (!drawLists) {
            eng::Log::error("--draw-lists: cannot write " + options_.drawLists + ": " + std::strerror(errno));
            return 2;
        }
    }
    FrameStats stats(mode_ == Mode::Bench ? int(toolFrames) : 0);
    uint64_t steadyAllocations = 0, steadySdlAllocations = 0, renderAllocationsBefore = 0;
    int64_t renderCpuBefore = 0;
    int allocatingFrames = 0;
    int status = 0;
    int64_t previous = FrameStats::wallNanos();
    for (long frame = 0; running_; ++frame) {
        const int64_t start = FrameStats::wallNanos();
        const int64_t cpuStart = FrameStats::threadCpuNanos();
        const uint64_t allocStart = eng::HeapCount::onThisThread();
        const uint64_t sdlStart = AllocationCounter::sdlOnThisThread();
        eng::HeapCount::printStacks(mode_ == Mode::Bench && steady);
        pollEvents();
        audio_->poll();
        // Playing, the world frames that the real time since the last display frame makes due;
        // the tools, one a display frame.
        int due = 1;
        if (mode_ == Mode::Play) {
            due = ticks_.advance(double(start - previous) * 1e-9);
            blend_.setBlend(ticks_.blend());
        }
        previous = start;
        bool ok = true;
        for (int i = 0; i < due && ok; ++i) ok = worldFrame(i + 1 == due);
        if (ok && due == 0) drawWorld();   // the same world frames, further between them
        if (!ok) {
            assembly_->logFailure();
            status = 2;
            break;
        }
        const bool last = mode_ != Mode::Play && frame + 1 >= toolFrames;
        if (!present(last && mode_ == Mode::Screenshot)) status = 1;
        if (frame == 0) {
            render_->finish();
            firstFrameEpochNs_ = realtimeNanos();
            audio_->holdDecoding(false);
            // Grown once the first frame is on screen, which need not wait for it; the frames
            // measured as steady come long after.
            render_->run([](SDL_Renderer* r) { GeometryBatch::reserveRendererQueue(r); });
        }
        if (replanSizes_ && prewarm_ && FrameStats::wallNanos() - sizeChangedNs_ >= kResizeSettleNs) {
            prewarm_->plan(assembly_->world(), Prewarm::Scope::Sizes);
            replanSizes_ = false;
        }
        // What the scene will show later gets ready in the time the frame leaves over.
        const bool preparing = !last && prewarm_->step(kPrewarmSecondsPerFrame);
        if (mode_ == Mode::Bench && steady) {
            stats.record(start, FrameStats::wallNanos(), FrameStats::threadCpuNanos() - cpuStart);
            uint64_t allocated = eng::HeapCount::onThisThread() - allocStart;
            steadyAllocations += allocated;
            steadySdlAllocations += AllocationCounter::sdlOnThisThread() - sdlStart;
            if (allocated) ++allocatingFrames;
            if (drawLists) {   // after the frame's figures: writing it is not the frame's work
                std::fputs("frame\n", drawLists.get());
                drawLog_->write(drawLists.get());
            }
        }
        eng::HeapCount::printStacks(false);
        if (last) break;
        if (mode_ == Mode::Bench && !steady && frame + 1 >= warmUp && !preparing) {
            render_->finish();   // the frames drawn from here on are the steady ones
            renderAllocationsBefore = render_->drawingAllocations();
            renderCpuBefore = render_->drawingCpuNanos();
        }
        steady = steady || (frame + 1 >= warmUp && !preparing);
        if (mode_ == Mode::Play) waitForNextFrame(start);
    }
    render_->finish();
    if (mode_ == Mode::Bench && status == 0) {
        if (stats.frames() == 0) {
            eng::Log::error("bench: no steady frames to measure; give more --bench-frames");
            status = 1;
        } else {
            printBenchReport(stats, steadyAllocations, steadySdlAllocations,
                             render_->drawingAllocations() - renderAllocationsBefore,
                             render_->drawingCpuNanos() - renderCpuBefore, stats.frames(), allocatingFrames);
        }
    }
    keepWindowPlace();
    if (recorder_) {
        std::string error;
        if (!recorder_->finish(assembly_->world(), error)) {
            eng::Log::error(error);
            status = status ? status : 1;
        }
    }
    if (!assembly_->prefs().flush()) status = status ? status : 1;
    return status ? status : scripted;
}

}  // namespace sdl
