// A fuzzed play scene, with templates and animations of its own (see SceneBundle), loaded as the
// game loads it and played for three frames. Content errors are expected and fine; a sanitizer
// report, an assert, a hang or a crash is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/EngineTypes.h"
#include "engine/log/LogCapture.h"
#include "engine/startup/WorldAssembly.h"
#include "game/GameTypes.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/fuzz/support/ContentOverlay.h"
#include "tests/fuzz/support/SceneBundle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ContentOverlay overlay(SKYVOLT_SOURCE_DIR "/content");
    overlay.put(fuzz::SceneBundle::split(std::string_view(reinterpret_cast<const char*>(data), size)));
    eng::LogCapture quiet;
    headless::HeadlessDevice device;
    eng::WorldAssembly assembly({overlay.root().string(), {}, &device, nullptr, nullptr});
    if (!assembly.start("3.GamePlay")) return 0;
    for (int i = 0; i < 3; ++i)
        if (!assembly.frame(1.0 / 60.0)) break;
    return 0;
}
