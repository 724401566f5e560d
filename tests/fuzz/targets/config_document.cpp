// A fuzzed remote-configuration document, served from a file as the configuration service would
// serve it, through a launch: the loading screen fetches and publishes it, the ad dispatcher takes
// its provider lists, and the home screen and its shop ask for ads along them. Whatever it holds,
// the service has failed or succeeded and the game carries on: never a content or usage error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/EngineTypes.h"
#include "game/GameTypes.h"
#include "tests/fuzz/support/DriverRun.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::registerEngineTypes();
    game::registerGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::DriverRun driver;
    headless::HeadlessOptions options;
    options.configUrl = "file://" + driver.put("remote-config.json", std::string_view(reinterpret_cast<const char*>(data), size));
    options.pushBroker = "";
    auto r = driver.run(options, fuzz::DriverRun::kLaunchWithAds);
    FUZZ_CHECK(r.status == 0 || r.status == 1, "a configuration document is never a content or usage error");
    return 0;
}
