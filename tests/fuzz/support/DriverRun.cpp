/*
 * Runs the headless driver in-process and returns its status and both output streams as strings. A
 * target first stores its fuzzed file with put, places the returned path in the options, then
 * calls run.
 */
#include "tests/fuzz/support/DriverRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/LogCapture.h"

namespace fuzz {

namespace fs = std::filesystem;

DriverRun::DriverRun() {
    std::string error;
    temp_ = std::make_unique<headless::TempFolder>("skyvolt-fuzz-run", error);
    if (temp_->path().empty()) {
        std::fprintf(stderr, "fuzz: cannot make a temporary folder: %s\n", error.c_str());
        std::abort();
    }
}

std::string DriverRun::put(const std::string& name, std::string_view bytes) const {
    fs::path file = temp_->path() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}

DriverRun::Result DriverRun::run(headless::HeadlessOptions options, const std::string& script) const {
    const fs::path prefs = temp_->path() / "prefs";
    // Preferences saved by an earlier run would otherwise carry over and make results depend on
    // input order.
    fs::remove_all(prefs);
    options.contentDir = SKYVOLT_SOURCE_DIR "/content";
    options.prefsDir = prefs.string();
    // This overwrites any file the target itself stored as "run.svs".
    options.scriptFile = put("run.svs", script);
    std::ostringstream out, err;
    Result r;
    {
        // The capture lasts only for this block, around the driver's whole life.
        eng::LogCapture quiet;
        r.status = headless::HeadlessDriver(options, out, err).run();
    }
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace fuzz
