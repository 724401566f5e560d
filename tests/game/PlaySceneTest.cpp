// The real play scene as a player meets it, offline. Taps pressed where a finger would land:
// pictures and panels let a press through to the game, buttons keep theirs, and a tap while paused
// turns the ninja round without moving it until play resumes. The wall dust puffs at the ninja's
// feet on its wall.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/hazards/ObstacleGenerator.h"
#include "game/player/PlayerController.h"
#include "game/state/RunState.h"
#include "platform/headless/HeadlessDevice.h"
#include "tests/game/HeardClips.h"
#include "tests/game/PlaySceneWorld.h"
#include "tests/support/FrameFixture.h"

namespace {

class PlaySceneTest : public test_support::FrameFixture {
protected:
    void SetUp() override {
        device.setOnline(false);   // no offer: jumping is enabled when the count-down ends
        ASSERT_NO_FATAL_FAILURE(scene.load(device, &audio));
        world = scene.world.get();
        world->findObjectOfType<ObstacleGenerator>()->setEnabled(false);   // no hazard in the way
        ASSERT_TRUE(runUntil([] { return GameManager::Instance->CanJump; }, 400));
        frames(30);   // the top bar slides in
        player = PlayerController::Instance.get();
        body = world->find("/Player/Ninja");
    }
    void TearDown() override { scene.unload(); }
    eng::World& framedWorld() override { return *world; }

    // A press and a release at `at` (canvas units), then one frame.
    void pressAt(eng::Vec2 at) {
        world->input().queuePress(at);
        world->input().queueRelease(at);
        frames(1);
    }
    eng::Vec2 centreOf(const std::string& path) {
        eng::GameObject* o = world->find(path);
        EXPECT_TRUE(o && o->activeInHierarchy()) << path << " is shown";
        return o ? eng::UiSystem::canvasCentre(*o) : eng::Vec2{};
    }
    // Waits for the ninja to reach its wall, so that the next tap counts.
    void land() { ASSERT_TRUE(runUntil([this] { return !player->IsInAir; }, 60)); }

    headless::HeadlessDevice device;
    HeardClips audio;
    PlaySceneWorld scene;
    eng::World* world = nullptr;
    PlayerController* player = nullptr;
    eng::GameObject* body = nullptr;
};

TEST_F(PlaySceneTest, APressOnAPictureLeapsAndOneOnAButtonDoesNot) {
    struct Case {
        const char* what;
        const char* path;
        bool leaps;
    };
    const Case cases[] = {
        {"the tap-to-leap hand", "/Canvas/InitHomes/Hand", true},
        {"the tap-to-leap hint", "/Canvas/InitHomes/Hint", true},
        {"the top bar, between its buttons", "/Canvas/Topper", true},
        {"the shield button, offline and so not interactable", "/Canvas/Topper/ShieldButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        land();
        const bool side = player->IsLeftSide;
        const int jumps = audio.count("jump");
        pressAt(centreOf(c.path));
        EXPECT_EQ(player->IsLeftSide, c.leaps ? !side : side);
        EXPECT_EQ(audio.count("jump"), jumps + (c.leaps ? 1 : 0));
    }
}

TEST_F(PlaySceneTest, ATapWhilePausedTurnsTheNinjaWhoCrossesOnlyOncePlayResumes) {
    land();
    pressAt(centreOf("/Canvas/Topper/PauseButton"));
    ASSERT_TRUE(RunState::Paused());
    const bool side = player->IsLeftSide;
    const float x = body->transform().localPosition().x;
    const int jumps = audio.count("jump");

    pressAt(centreOf("/Screens/PausePanel/Panel/Title"));   // on the panel, off its buttons
    EXPECT_EQ(player->IsLeftSide, !side);
    EXPECT_EQ(audio.count("jump"), jumps + 1);
    frames(30);
    EXPECT_EQ(body->transform().localPosition().x, x) << "nothing moves while paused";
    EXPECT_TRUE(RunState::Paused()) << "the press was no button's";

    pressAt(centreOf("/Screens/PausePanel/Panel/ContinueButton"));
    EXPECT_FALSE(RunState::Paused());
    EXPECT_EQ(player->IsLeftSide, !side) << "the button's press is not a tap";
    frames(30);
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, -x);
}

// Shown while the ninja runs, at its feet on the wall it runs up (a little below and beside the
// body's own point on the wall); gone while it falls and at the revival, back with the run.
TEST_F(PlaySceneTest, TheWallDustPuffsAtTheFeetOnTheWallAndOnlyWhileRunning) {
    eng::GameObject* dust = world->find("WallDust");
    ASSERT_TRUE(dust) << "shown while the ninja runs";
    const auto atFeet = [&](float wallX) {
        const eng::Vec3 p = dust->transform().position();
        const eng::Vec3 b = body->transform().position();
        EXPECT_NEAR(p.x, wallX, 0.15f);
        EXPECT_LE(p.y, b.y);
        EXPECT_GT(p.y, b.y - 0.4f);
    };
    atFeet(-1.9f);
    land();
    pressAt({0, 0});
    frames(2);
    land();
    atFeet(1.9f);

    player->FallDownPlayer();
    frames(2);
    EXPECT_FALSE(dust->activeInHierarchy());
    player->ReviveAgain();
    frames(1);
    EXPECT_FALSE(dust->activeInHierarchy()) << "no dust in the count-down";
    ASSERT_TRUE(runUntil([] { return GameManager::Instance->IsGameStarted; }, 400));
    frames(1);
    EXPECT_TRUE(dust->activeInHierarchy());
    atFeet(1.9f);
}

}  // namespace
