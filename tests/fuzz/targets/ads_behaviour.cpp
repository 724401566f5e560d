// A fuzzed behaviour file of the sandbox ad networks, through a launch that asks for every kind of
// ad: banners and app-open ads on the home screen, a rewarded ad from the shop, an interstitial on
// leaving a run. A file that does not read is one error line; one that reads plays to the end.
#include <cstddef>
#include <cstdint>
#include <string>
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
    options.adsFile = driver.put("ads.json", std::string_view(reinterpret_cast<const char*>(data), size));
    options.pushBroker = "";
    auto r = driver.run(options, std::string(fuzz::DriverRun::kLaunchWithAds) +
                                     "load 3.GamePlay\n"
                                     "frames 5\n"
                                     "call UIManager.OnHome\n"
                                     "seconds 5\n");
    if (r.status == 2) {
        FUZZ_CHECK(r.err.find('\n') == r.err.size() - 1, "a behaviour file that does not read is one error line");
        FUZZ_CHECK(r.err.find("ads.json") != std::string::npos, "the line names the file");
    } else {
        FUZZ_CHECK(r.status == 0 || r.status == 1, "a run ends with a known status");
    }
    return 0;
}
