#pragma once
// Plays a recorded session (engine/replay/ReplayFile.h) frame for frame through the headless
// driver's hooks: before each frame, the events recorded for it, in their order (pointer events
// queued, buttons clicked, the internet switched, the app sent to the background and back, the
// ad viewer's actions, the remote configuration's answers released); then the frame. When the
// recorded frames have run, the session's results (RunLog) are traced and compared with the
// recording's.
//
// Every event is checked before anything runs: a bad one is an error naming the file and line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"
#include "engine/replay/SessionEvent.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/services/ads/sandbox/SandboxCore.h"
#include "platform/services/config/ReplayedConfigClient.h"

namespace eng {
class World;
}

class RunLog;

namespace headless {

class Trace;

class ReplayPlayer {
public:
    enum class Outcome { Same, Different, Failed, ContentError };

    struct Hooks {
        ScriptRunner::Hooks driver;                 // frame, online, appState, adViewer
        std::function<void(long frame)> configDue;  // the remote configuration's answers due by `frame`
    };

    static std::optional<ReplayPlayer> Prepare(eng::ReplayFile file, const std::string& name, std::string& error);

    const eng::ReplayFile& file() const { return file_; }
    const std::vector<services::ReplayedConfigClient::Answer>& configAnswers() const { return config_; }

    Outcome run(eng::World& world, Trace& trace, const Hooks& hooks, const RunLog& runs);

private:
    struct Action {
        long frame = 0;
        int line = 0;
        std::optional<eng::SessionEvent> session;
        std::optional<adsandbox::SandboxCore::Action> ad;
    };

    // Carries out one event; false (after tracing why) when it cannot be.
    bool apply(eng::World& world, Trace& trace, const Hooks& hooks, const Action& a);

    eng::ReplayFile file_;
    std::string name_;
    std::vector<Action> actions_;
    std::vector<services::ReplayedConfigClient::Answer> config_;
};

}  // namespace headless
