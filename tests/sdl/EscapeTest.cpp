// The Escape key on the real play scene, online, through the desktop's input: it pauses exactly
// when a tap on the pause button would and goes on exactly when a tap on the continue button
// would. The top bar waits above the screen until the first reward offer has gone (about 8.3 s
// after the scene opens); while it waits, Escape used to press its unseen pause button, pausing
// the run under the offer, so that the player's next Escape, once the bar was in, took the run
// out of the pause instead of into it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/state/RunState.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/EscapeButton.h"
#include "platform/sdl/SdlInput.h"
#include "tests/game/PlaySceneWorld.h"
#include "tests/support/FrameFixture.h"

namespace {

class OnlineDevice : public eng::Device {
public:
    bool internetReachable() override { return true; }
    std::string appVersion() override { return "test"; }
    void openUrl(const std::string&) override {}
};

class EscapeTest : public test_support::FrameFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(scene.load(device, nullptr));
        world = scene.world.get();
        viewport.resize(540, 960, 540, 960);
        input = std::make_unique<sdl::SdlInput>(world->input(), viewport);
    }
    void TearDown() override {
        input.reset();
        scene.unload();
    }
    eng::World& framedWorld() override { return *world; }

    // Escape pressed and let go, as the desktop's loop hands it on before the next frame.
    void escape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        input->handle(e);
        e.type = SDL_KEYUP;
        input->handle(e);
        for (int n = input->takeEscapes(); n > 0; --n) sdl::EscapeButton::press(*world);
        frames(1);
    }
    // Whether a tap at the centre of the button at `path` would press it.
    bool tapWouldPress(const std::string& path) {
        eng::GameObject* o = world->findByPath(path);
        auto* b = o ? o->getComponent<eng::Button>() : nullptr;
        if (!b || !b->canClick()) return false;
        const eng::Vec2 c = b->canvasRect().centre();
        const bool onScreen = c.x >= -540 && c.x <= 540 && c.y >= -960 && c.y <= 960;
        return onScreen && world->ui().buttonAt(*world, c) == b;
    }
    eng::GameObject* offer() { return GameManager::Instance->FirstRewardOptionObj.get(); }

    OnlineDevice device;
    PlaySceneWorld scene;
    eng::World* world = nullptr;
    sdl::CanvasViewport viewport;
    std::unique_ptr<sdl::SdlInput> input;
};

const std::string kPause = "/Canvas/Topper/PauseButton";
const std::string kContinue = "/Screens/PausePanel/Panel/ContinueButton";

TEST_F(EscapeTest, PausesAndGoesOnExactlyWhenThePauseAndContinueButtonsCouldBeTapped) {
    frames(30);   // the count-down: the pause button ignores presses, and is out of reach anyway
    EXPECT_FALSE(tapWouldPress(kPause));
    escape();
    EXPECT_FALSE(RunState::Paused());

    ASSERT_TRUE(runUntil([this] { return offer() && offer()->activeInHierarchy(); }, 400));
    frames(60);   // the offer, in slow motion; the top bar still waits above the screen
    EXPECT_FALSE(tapWouldPress(kPause));
    escape();
    EXPECT_FALSE(RunState::Paused()) << "Escape pressed a pause button no tap could reach";

    ASSERT_TRUE(runUntil([] { return GameManager::Instance->CanJump; }, 400));
    frames(30);   // the top bar slides in
    ASSERT_TRUE(tapWouldPress(kPause));
    escape();
    EXPECT_TRUE(RunState::Paused());
    EXPECT_TRUE(tapWouldPress(kContinue));
    escape();
    EXPECT_FALSE(RunState::Paused());
    EXPECT_TRUE(RunState::CountDownShowing()) << "resumed with a count-down";
}

}  // namespace
