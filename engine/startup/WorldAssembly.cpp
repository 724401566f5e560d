/*
 * Puts a world together, loads its scenes and runs its frames, turning a failed step into one line
 * of text. A log sink that lives as long as the assembly records the first error. Each step clears
 * that record before working, and fail() prefers it to the fallback text.
 */
#include "engine/startup/WorldAssembly.h"

#include <utility>

#include "engine/log/Log.h"

namespace eng {

bool WorldAssembly::contentFolderExists(const std::string& dir, std::string& failure) {
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as no folder instead of
    // throwing.
    if (std::filesystem::is_directory(dir, ec)) return true;
    failure = "no content folder at " + dir;
    return false;
}

WorldAssembly::WorldAssembly(FrontEnd frontEnd)
    : contentDir_(std::move(frontEnd.contentDir)), content_(contentDir_), prefs_(std::move(frontEnd.prefsFile)) {
    prefs_.load();
    world_.setDevice(frontEnd.device);
    world_.setHaptics(frontEnd.haptics);
    world_.setAudioOutput(frontEnd.audio);
    world_.setPrefs(&prefs_);
    sink_ = Log::addSink([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Error) return;
        std::lock_guard lock(errorMutex_);
        if (firstError_.empty()) firstError_ = line;
    });
}

// The sink captured this, so it goes before the members it writes to.
WorldAssembly::~WorldAssembly() { Log::removeSink(sink_); }

bool WorldAssembly::start(const std::string& scene) {
    if (!ENG_ASSERT(!started_, "a world is started once")) return false;
    // Set before anything can fail, so even a failed start cannot be repeated.
    started_ = true;
    beginStep();
    std::string missing;
    if (!contentFolderExists(contentDir_, missing)) return fail(missing);
    if (!content_.install(world_)) return fail("cannot read the build list of " + contentDir_);
    std::string first = scene;
    // The build list is read only after install() has succeeded.
    if (first.empty() && !world_.buildList().empty()) first = world_.buildList().front();
    if (first.empty()) return fail("the build list of " + contentDir_ + " names no scene");
    return loadScene(first);
}

bool WorldAssembly::loadScene(const std::string& name) {
    beginStep();
    // fail() returns false, so the right side records the message and gives the result.
    return world_.loadSceneNow(name) || fail("the scene \"" + name + "\" did not load");
}

bool WorldAssembly::frame(double realDelta) {
    beginStep();
    world_.frame(realDelta);
    return !world_.sceneLoadFailed() || fail("the scene \"" + world_.activeScene() + "\" did not load");
}

void WorldAssembly::logFailure() const {
    if (!failure_.empty() && !failureLogged_) Log::error(failure_);
}

void WorldAssembly::beginStep() {
    failure_.clear();
    failureLogged_ = false;
    std::lock_guard lock(errorMutex_);
    firstError_.clear();
}

bool WorldAssembly::fail(const std::string& fallback) {
    {
        std::lock_guard lock(errorMutex_);
        failure_ = firstError_;
    }
    // A non-empty line here came from the log, so logFailure() will not repeat it.
    failureLogged_ = !failure_.empty();
    if (!failureLogged_) failure_ = fallback;
    return false;
}

}  // namespace eng
