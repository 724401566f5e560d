#pragma once
// The real play scene ("3.GamePlay" of the source tree's content) loaded into a world of its own,
// with the first theme chosen and sound on, for tests that play it as a player would.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/GameTypes.h"

class PlaySceneWorld {
public:
    // `device` says whether the internet is reachable; `audio` may be null (silent).
    void load(eng::Device& device, eng::AudioOutput* audio, uint32_t seed = 7) {
        eng::registerEngineTypes();
        game::registerGameTypes();
        eng::Random::global().seed(seed);
        world = std::make_unique<eng::World>();
        world->setDevice(&device);
        if (audio) world->setAudioOutput(audio);
        world->prefs().setInt("SoundPref", 1);
        world->prefs().setString("CurrentSelectedBG", "1");
        library = std::make_unique<eng::ContentLibrary>(SKYVOLT_SOURCE_DIR "/content");
        ASSERT_TRUE(library->install(*world));
        ASSERT_TRUE(world->loadSceneNow("3.GamePlay"));
    }
    // The world goes before the content it was built from.
    void unload() {
        world.reset();
        library.reset();
    }

    std::unique_ptr<eng::ContentLibrary> library;
    std::unique_ptr<eng::World> world;
};
