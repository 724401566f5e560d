#pragma once
// Records a desktop session as a replay (engine/replay/ReplayFile.h) that the headless driver
// plays again frame for frame: `skyvolt --headless --replay FILE`.
//
// The world runs in frames of exactly 1/60 s on the desktop as in the driver (World.h), so what
// has to be kept is only what came in from outside, with the frame that took it in: the seed, the
// first scene, the stored settings and the internet at the start, the sandbox ad networks'
// behaviour file; then every pointer event as it is queued, every button a key pressed for the
// player (ShownButton), the internet coming and going, the app leaving and coming back to the
// foreground, what the viewer did with a full-screen ad, and each answer of the remote
// configuration (RecordingConfigClient). At the end it keeps how the session ended (RunLog's
// results), which the replay must come to again.
#include <cstdint>
#include <string>

#include "engine/replay/ReplayWriter.h"
#include "engine/replay/SessionEvent.h"
#include "game/watch/RunLog.h"
#include "platform/services/ads/sandbox/SandboxCore.h"
#include "platform/services/config/ConfigReplayEvent.h"

namespace eng {
class World;
class PrefsStore;
}  // namespace eng

namespace sdl {

class ReplayRecorder {
public:
    struct Start {
        std::string contentDir;
        uint32_t seed = 0;
        bool online = true;
        std::string adsFile;   // as given with --ads; empty: the content's, or none
    };

    explicit ReplayRecorder(std::string file) : file_(std::move(file)) {}

    // Before the first scene loads: the settings the session starts with.
    bool begin(const Start& start, const eng::PrefsStore& prefs, std::string& error);
    // Once the first scene has loaded, before the first frame: the file is opened and headed.
    bool open(eng::World& world, std::string& error);

    // Each scene that loads: a play scene's run is watched.
    void sceneLoaded(eng::World& world) { runs_.SceneLoaded(world); }
    // What comes in before the next frame.
    void note(const eng::World& world, const eng::SessionEvent& e);
    void noteAd(const eng::World& world, adsandbox::SandboxCore::Action action);
    // An answer of the remote configuration, taken in by the frame now running.
    void noteConfig(const eng::World& world, const services::ConfigReplayEvent& e);
    // The internet as the next frame sees it: noted when it changes.
    void noteOnline(const eng::World& world, bool online);
    // After each frame: a fall is logged as it comes, so the player (or a test) knows it is in.
    void frameDone();

    // At the end of the session: the results and the check; the file is put in place.
    bool finish(eng::World& world, std::string& error);
    const std::string& file() const { return file_; }

private:
    std::string file_;
    eng::ReplayFile header_;
    eng::ReplayWriter writer_;
    RunLog runs_;
    bool online_ = true;
    size_t fallsLogged_ = 0;
};

}  // namespace sdl
