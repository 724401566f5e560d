#pragma once
// Runs a parsed script against a live world, a command at a time, between frames. Frames, scene
// loads, the device's connection and the ad networks go through the front end's hooks (the
// headless driver's, or the desktop screenshot tool's), which notice content errors; a failed
// check or a command that cannot be carried out ends the run with a "fail" event naming the line.
#include <functional>
#include <string>

#include "platform/headless/RefResolver.h"
#include "platform/headless/Script.h"
#include "platform/headless/UiProbe.h"

namespace eng {
class World;
}

namespace adsandbox {
class SandboxScreen;
}

namespace headless {

class AdTally;
class Trace;

class ScriptRunner {
public:
    enum class Outcome { Done, Failed, ContentError };
    struct Hooks {
        std::function<bool()> frame;                      // one frame; false on a content error
        std::function<bool(const std::string&)> load;     // a scene, now; false on a content error
        std::function<void(bool)> online;                 // the internet is reachable from now on, or not
        // The app left (true) or came back to (false) the foreground, after the world has heard.
        std::function<void(bool)> appState;
        // The viewer of the full-screen ad on screen acts; false (with why) when there is none.
        std::function<bool(adsandbox::SandboxCore::Action, std::string&)> adViewer;
        std::function<void(adsandbox::Stage)> adDuplicate;   // the next event of a stage comes twice
        // What the `ad.` references read.
        const AdTally* adTally = nullptr;
        const adsandbox::SandboxScreen* adScreen = nullptr;
        std::function<void(double)> wait;                 // real seconds, with no frame run
    };

    ScriptRunner(eng::World& world, Trace& trace, Hooks hooks);
    Outcome run(const Script& script);

private:
    Outcome runCommand(const ScriptCommand& c);
    Outcome fail(const ScriptCommand& c, const std::string& why);
    Outcome frames(long n);
    Outcome until(const ScriptCommand& c);
    Outcome tap(const ScriptCommand& c);
    Outcome button(const ScriptCommand& c);
    Outcome call(const ScriptCommand& c);
    // Reads a reference; false (after failing the line) when it names something that does not exist.
    bool read(const ScriptCommand& c, ScriptValue& out, Outcome& outcome);

    eng::World& world_;
    Trace& trace_;
    Hooks hooks_;
    RefResolver refs_;
    UiProbe ui_;
};

}  // namespace headless
