#pragma once
// A play scene cut down to what the hazards read: the player, the run's flags, the pause panel and
// the count-down label, around the real templates. The singletons sit on a hidden shelf, so only the
// hazards (and a generator, where a test adds one) run; tests set the flags directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/content/ContentLibrary.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/boosts/BoostController.h"
#include "game/core/GameManager.h"
#include "game/screens/UIManager.h"
#include "tests/support/FrameFixture.h"

// The source tree's content folder.
inline std::filesystem::path HazardContent() { return std::filesystem::path(SKYVOLT_SOURCE_DIR) / "content"; }

class HazardTestWorld : public test_support::FrameFixture {
protected:
    // The run in progress at a score of 100, unpaused, with no count-down showing.
    void buildShelf(uint32_t seed) {
        eng::registerEngineTypes();
        game::registerGameTypes();
        eng::Random::global().seed(seed);
        library = std::make_unique<eng::ContentLibrary>(HazardContent());
        player = world.createObject("Player");
        player->setTag("Player");
        shelf = world.createObject("Shelf");
        shelf->setActive(false);
        gm = shelf->addComponent<GameManager>();
        boost = shelf->addComponent<BoostController>();
        ui = shelf->addComponent<UIManager>();
        GameManager::Instance = gm;
        BoostController::Instance = boost;
        UIManager::Instance = ui;
        pausePanel = world.createObject("PausePanel");
        pausePanel->setActive(false);
        ui->PausePanel = pausePanel;
        countDownPanel = world.createObject("CountDownPanel");
        gm->CountDownText = world.createObject("CountDownText", countDownPanel)->addComponent<eng::Text>();
        countDownPanel->setActive(false);
        gm->IsGameStarted = true;
        gm->ScoreInt = 100;
    }

    eng::World& framedWorld() override { return world; }

    eng::World world;
    std::unique_ptr<eng::ContentLibrary> library;
    eng::GameObject* player = nullptr;
    eng::GameObject* shelf = nullptr;
    eng::GameObject* pausePanel = nullptr;
    eng::GameObject* countDownPanel = nullptr;
    GameManager* gm = nullptr;
    BoostController* boost = nullptr;
    UIManager* ui = nullptr;
};
