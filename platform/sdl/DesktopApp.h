#pragma once
// The game in a window: SDL's window, renderer, sound and events around one engine world. The
// canvas is letterboxed into a resizable portrait window; display frames come at the game's target
// frame rate (vsync, and a sleep when the display is faster). The renderer lives on a thread of its
// own (RenderThread): the main thread runs the world and writes each frame down, and the frame is
// drawn and presented there while the next one runs. The world itself runs in frames of
// exactly 1/60 s, as many as the real time of each display frame makes due (FixedTicks), and is
// drawn between its last two (PoseBlend): so a session plays the same whatever the display does,
// and --record keeps it as a replay (ReplayRecorder). Closing the window flushes the stored
// settings. Two tools run one world frame a display frame: --screenshot (draw N frames, save the
// last as a PNG) and --bench-frames (vsync off, print frame times).
// The remote configuration and push messaging are the real clients (platform/services), fetching
// from --config (default: the content's remote-config.json) and listening to --push.
//
// Around the game, what a desktop player expects: F11 / Alt+Enter for full screen and the window's
// place kept between launches (WindowKeeper), game controllers (GameControllers, SdlInput), a run
// paused when the window loses focus or the controller goes (PauseRequest), and the settings in
// the user's data folder, or, when it cannot be written, kept for this launch only (DataFolder).
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/DataFolder.h"
#include "platform/sdl/DesktopOptions.h"
#include "engine/time/FixedTicks.h"
#include "platform/sdl/PauseRequest.h"
#include "platform/sdl/PoseBlend.h"
#include "platform/sdl/RenderList.h"
#include "platform/sdl/WindowKeeper.h"

namespace eng {
class WorldAssembly;
}  // namespace eng

namespace adsandbox {
class SandboxAds;
}
namespace services {
class CurlConfigClient;
class MosquittoPushClient;
class RecordingConfigClient;
}  // namespace services

namespace sdl {

class AdOverlay;
class SdlAudioOutput;
class SdlDevice;
class SdlHaptics;
class SdlInput;
class SceneRenderer;
class FrameStats;
class DrawLog;
class Prewarm;
class GameControllers;
class ReplayRecorder;
class RenderThread;

class DesktopApp {
public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    int run();   // the process exit status: 0 closed normally, 1 no window, 2 a content error

private:
    enum class Mode { Play, Screenshot, Bench };

    bool openWindow();
    bool startWorld();
    void keepWindowPlace() const;
    void pollEvents();
    void handleWindowEvent(const SDL_WindowEvent& e);
    void setBackground(bool background);
    void updateViewport();
    void waitForNextFrame(int64_t frameStartNs) const;
    bool saveScreenshot(const std::string& file);
    // Hands the frame written down to the renderer's thread; the screenshot's last is read back
    // before it is shown.
    bool present(bool screenshot);
    // One world frame of 1/60 s (none while a full-screen ad covers the game); false on a content
    // error. It draws when `draw` says so: the last world frame of a display frame.
    bool worldFrame(bool draw);
    // One frame of the tools, as a script asks for it; false on a content error.
    bool scriptedFrame();
    void drawWorld();
    // --record: what the session starts with, and who notes what comes in; false, logged, when
    // the replay cannot be written.
    bool startRecording(uint32_t seed);
    void printBenchReport(const FrameStats& stats, uint64_t steadyAllocations, uint64_t sdlAllocations,
                          uint64_t renderAllocations, int64_t renderCpuNs, int steadyFrames,
                          int allocatingFrames) const;

    const DesktopOptions options_;
    Mode mode_ = Mode::Play;
    bool running_ = true;
    int64_t firstFrameEpochNs_ = 0;
    long worldFrames_ = 0;   // world frames run: the sandbox ad networks' clock
    eng::FixedTicks ticks_;
    PoseBlend blend_;
    bool drawInFrame_ = true;
    // The window changed its pixels per canvas unit: what the scene draws is made ready again at
    // the new sizes once the size has held for a moment (not at every step of a drag).
    bool replanSizes_ = false;
    int64_t sizeChangedNs_ = 0;   // monotonic

    DataFolder data_;
    SDL_Window* window_ = nullptr;
    WindowKeeper windowKeeper_;
    PauseRequest pauseRequest_;
    std::unique_ptr<GameControllers> controllers_;
    // SDL's renderer, on a thread of its own; each frame is written into frame_ and handed to it.
    std::unique_ptr<RenderThread> render_;
    RenderList frame_;
    CanvasViewport viewport_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::unique_ptr<SdlDevice> device_;
    std::unique_ptr<SdlHaptics> haptics_;
    std::unique_ptr<adsandbox::SandboxAds> ads_;   // the sandbox ad networks; they outlive the world
    std::unique_ptr<AdOverlay> overlay_;
    bool adShowing_ = false;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<DrawLog> drawLog_;   // --bench-frames only
    std::unique_ptr<Prewarm> prewarm_;
    std::unique_ptr<eng::WorldAssembly> assembly_;   // the world, its content and settings
    std::unique_ptr<SdlInput> input_;
    // The outside services, made with the world and gone before it.
    std::unique_ptr<services::CurlConfigClient> config_;
    std::unique_ptr<services::MosquittoPushClient> push_;
    std::unique_ptr<services::RecordingConfigClient> recordingConfig_;   // --record: the answers noted
    std::unique_ptr<ReplayRecorder> recorder_;
};

}  // namespace sdl
