#pragma once
// The game's world as a front end runs it, put together the same way by every front end (the
// desktop window, the headless driver, a phone port):
//
//   1. contentFolderExists(dir)    before anything is set up, so a front end can stop early
//   2. WorldAssembly(frontEnd)     the world with the front end's device, haptics and sound, the
//                                  prefs store read from its file, the content library of the folder
//   3. the front end's own hooks on world() (drawing, what follows a scene load, input)
//   4. provide<T>(service)         each service the game itself defines (see provide below)
//   5. start(scene)                installs the content and loads the first scene
//   6. frame(dt) and loadScene(name), until the front end is done; then prefs().flush()
//
// A step that fails returns false and leaves one line naming what was wrong and where in
// failure(): the first error the engine logged during the step (the content error), else a line
// of the assembly's own. The headless driver prints it as its one error line; the desktop, which
// shows errors only in its log, calls logFailure().
//
// The front end keeps what it hands over (the platform services and the game's services) alive
// for as long as the assembly. Main thread only.
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/log/Assert.h"
#include "engine/prefs/PrefsStore.h"

namespace eng {

class WorldAssembly {
public:
    // What the front end brings. A null service leaves the world's own (offline, silent).
    struct FrontEnd {
        std::string contentDir;
        std::filesystem::path prefsFile;   // empty: the settings are kept in memory only
        Device* device = nullptr;
        Haptics* haptics = nullptr;
        AudioOutput* audio = nullptr;
    };

    // False with `failure` set when `dir` is not a folder.
    static bool contentFolderExists(const std::string& dir, std::string& failure);

    explicit WorldAssembly(FrontEnd frontEnd);
    ~WorldAssembly();
    WorldAssembly(const WorldAssembly&) = delete;
    WorldAssembly& operator=(const WorldAssembly&) = delete;

    // The services the game itself defines (remote configuration, push messaging, the ad
    // networks' libraries), by their interface type. This is the one place a front end hands
    // them over: each front end makes them (both the real network clients; the headless driver
    // waits for their work on local files before each frame, so its runs repeat) and provides
    // every one before start(), so the first scene already finds them. The game reports one that
    // is missing.
    template <class T>
    void provide(T* service) {
        if (!ENG_ASSERT(!started_, "the game's services are provided before the first scene loads")) return;
        world_.provide<T>(service);
    }

    // Installs the content library and loads `scene`, or the first scene of the build list when
    // it is empty. Once only.
    bool start(const std::string& scene);
    // Loads a scene now, outside a frame (tools, scripted runs).
    bool loadScene(const std::string& name);
    // One frame of `realDelta` seconds; false when a scene load it ran failed.
    bool frame(double realDelta);

    const std::string& failure() const { return failure_; }
    // Logs failure() as an error, unless it is the line the engine logged already.
    void logFailure() const;

    World& world() { return world_; }
    PrefsStore& prefs() { return prefs_; }
    ContentLibrary& content() { return content_; }

private:
    // Starts a step: failure() is cleared and the first error logged from now on is kept.
    void beginStep();
    // Ends a failed step: failure() becomes the first error logged since beginStep(), or `fallback`.
    bool fail(const std::string& fallback);

    const std::string contentDir_;
    ContentLibrary content_;
    PrefsStore prefs_;
    World world_;   // after what it points at, so that it goes first
    bool started_ = false;

    std::string failure_;
    bool failureLogged_ = false;
    // Services log from their own threads, so the first error is kept under a lock.
    int sink_ = 0;
    mutable std::mutex errorMutex_;
    std::string firstError_;
};

}  // namespace eng
