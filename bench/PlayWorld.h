#pragma once
// The game's real play scene, loaded from the source tree's content folder the way a front end does
// it (eng::WorldAssembly), offline and silent, with the settings kept in memory. The benchmarks
// play it with taps on the game area, as a player would.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/startup/WorldAssembly.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "platform/headless/UiProbe.h"

namespace bench {

class PlayWorld {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr const char* kScene = "3.GamePlay";

    explicit PlayWorld(uint32_t seed) : seed_(seed), assembly_(frontEnd()) {
        assembly_.prefs().setString("CurrentSelectedBG", "1");
        eng::Random::global().seed(seed_);
        if (!assembly_.start(kScene)) die("cannot start " + std::string(kScene) + ": " + assembly_.failure());
        findTapPoint();
    }

    eng::World& world() { return assembly_.world(); }

    // A new run: the scene loaded afresh with the same seed, so every run is the same.
    void restart() {
        eng::Random::global().seed(seed_);
        if (!assembly_.loadScene(kScene)) die("cannot reload " + std::string(kScene) + ": " + assembly_.failure());
        findTapPoint();
    }

    void frame() {
        if (!assembly_.frame(kFrameSeconds)) die("a frame failed: " + assembly_.failure());
    }

    // A press and a release, in the next frame, where the finger rests: a point of the game area
    // that no widget covered when the run was loaded (a panel shown since takes the press).
    void tap() {
        world().input().queuePress(tapAt_);
        world().input().queueRelease(tapAt_);
    }

    bool runStarted() const { return GameManager::Instance && GameManager::Instance->IsGameStarted; }
    bool failed() const { return PlayerController::Instance && PlayerController::Instance->IsLevelFailed; }

    // Runs frames until the count-down is over and the climb has begun.
    void untilRunStarts() {
        for (int i = 0; i < 3600 && !runStarted(); ++i) frame();
        if (!runStarted()) die("the run did not start within a minute of play");
    }

    [[noreturn]] static void die(const std::string& why) {
        std::fprintf(stderr, "bench: %s\n", why.c_str());
        std::exit(2);
    }

private:
    void findTapPoint() {
        std::optional<eng::Vec2> at = headless::UiProbe(world()).freePoint();
        if (!at) die("widgets cover the whole canvas of " + std::string(kScene));
        tapAt_ = *at;
    }

    static eng::WorldAssembly::FrontEnd frontEnd() {
        eng::registerEngineTypes();
        game::registerGameTypes();
        eng::WorldAssembly::FrontEnd fe;
        fe.contentDir = std::string(SKYVOLT_SOURCE_DIR) + "/content";
        return fe;
    }

    uint32_t seed_;
    eng::WorldAssembly assembly_;
    eng::Vec2 tapAt_;
};

}  // namespace bench
