// A fuzzed headless script, read as the driver reads it: a bad line is one error line naming the
// file and the line, and a good script holds no run longer than the driver allows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/EngineTypes.h"
#include "game/GameTypes.h"
#include "platform/headless/ScriptParser.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = headless::ScriptParser::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.svs", error);
    if (!script) {
        FUZZ_CHECK(error.rfind("fuzz.svs:", 0) == 0, "an error names the file and the line");
        FUZZ_CHECK(error.find('\n') == std::string::npos, "an error is one line");
        return 0;
    }
    for (const headless::ScriptCommand& c : script->commands) {
        FUZZ_CHECK(c.frames >= 0 && c.frames <= headless::ScriptCommand::kMaxFrames, "a run is at most ten days");
        FUZZ_CHECK(c.line >= 1, "every command has its line");
        FUZZ_CHECK(c.kind != headless::ScriptCommand::Kind::Call || c.type, "a call names a registered type");
    }
    return 0;
}
