#pragma once
// Runs a parsed script against a live world, a command at a time, between frames. Frames and scene
// loads go through the driver's hooks, which notice content errors; a failed check or a command
// that cannot be carried out ends the run with a "fail" event naming the line.
#include <functional>
#include <string>

#include "platform/headless/RefResolver.h"
#include "platform/headless/Script.h"
#include "platform/headless/UiProbe.h"

namespace eng {
class World;
}

namespace headless {

class HeadlessDevice;
class Trace;

class ScriptRunner {
public:
    enum class Outcome { Done, Failed, ContentError };
    struct Hooks {
        std::function<bool()> frame;                      // one frame; false on a content error
        std::function<bool(const std::string&)> load;     // a scene, now; false on a content error
        std::function<void(double)> wait;                 // real seconds, with no frame run
    };

    ScriptRunner(eng::World& world, HeadlessDevice& device, Trace& trace, Hooks hooks);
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
    HeadlessDevice& device_;
    Trace& trace_;
    Hooks hooks_;
    RefResolver refs_;
    UiProbe ui_;
};

}  // namespace headless
