#pragma once
// A headless script, parsed in full before anything runs: one command a line.
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "platform/services/ads/sandbox/AdTraceEvent.h"
#include "platform/services/ads/sandbox/SandboxCore.h"
#include "platform/headless/RefPath.h"
#include "engine/time/RunLength.h"
#include "platform/headless/ScriptValue.h"

namespace headless {

struct ScriptCommand {
    enum class Kind {
        Frames, Wait, Until, Tap, Button, Online, Offline, Background, Foreground, Load, Pref, Set, Call, Print, Expect,
        Ad, AdDuplicate
    };
    static constexpr long kDefaultUntilFrames = 36000;
    static constexpr long kMaxFrames = eng::RunLength::kMaxFrames;

    Kind kind = Kind::Frames;
    int line = 0;
    std::string text;   // the command as written, without its comment

    long frames = 0;            // Frames: how many; Until: at most how many
    double seconds = 0;         // Wait: real seconds
    RefPath ref;                // Until, Set, Print, Expect
    CompareOp op = CompareOp::Eq;
    std::string value;          // Until, Expect, Set: the value (unescaped); Load: the scene; Pref: the text

    std::string key;            // Pref
    bool prefIsInt = false;
    int prefInt = 0;

    std::string handler;                // Button: the method name
    std::optional<std::string> arg;     // Button: the argument to match, when given
    std::string under;                  // Button: the ancestor's name, when given

    adsandbox::SandboxCore::Action adAction = adsandbox::SandboxCore::Action::Complete;   // Ad
    adsandbox::Stage adStage = adsandbox::Stage::Closed;                                  // AdDuplicate

    const eng::ComponentType* type = nullptr;   // Call
    std::string method;
    eng::MethodArg callArg;
};

struct Script {
    std::string file;   // as messages name it
    std::vector<ScriptCommand> commands;
};

}  // namespace headless
