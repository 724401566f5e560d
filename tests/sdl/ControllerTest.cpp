// Game controllers and the buttons that keys and pads stand for: A and the right trigger tap, Start
// and B press the screen's buttons, a pad plugged in or out mid-run, and the pause that waits for a
// run that can be paused.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/sdl/BackButton.h"
#include "platform/sdl/EscapeButton.h"
#include "platform/sdl/GameControllers.h"
#include "platform/sdl/PauseRequest.h"
#include "platform/sdl/SdlInput.h"
#include "tests/sdl/SdlFixture.h"

namespace {

// A run's screens cut down to what the desktop presses: a top bar with the pause button, which
// ignores presses during the count-down, and a pause panel with continue and home.
class RunScreens : public eng::Component {
public:
    eng::GameObject* bar = nullptr;
    eng::GameObject* panel = nullptr;
    bool countDown = false;
    int pauses = 0, ignored = 0, continues = 0, closes = 0;
    void OnPause() {
        if (countDown) {
            ++ignored;
            return;
        }
        ++pauses;
        bar->setActive(false);
        panel->setActive(true);
    }
    void Continue() {
        ++continues;
        panel->setActive(false);
        bar->setActive(true);
    }
    void Hide() { ++closes; }
    void OnHome() {}
    template <class B>
    static void reflect(B& t) {
        t.method("OnPause", &RunScreens::OnPause);
        t.method("Continue", &RunScreens::Continue);
        t.method("Hide", &RunScreens::Hide);
        t.method("OnHome", &RunScreens::OnHome);
    }
};

class Controller : public sdl_test::SdlWorld {
protected:
    void SetUp() override {
        SdlWorld::SetUp();
        if (!eng::TypeRegistry::instance().find("RunScreens"))
            eng::TypeRegistry::instance().registerType<RunScreens>("RunScreens");
        viewport.resize(540, 960, 540, 960);
        input = std::make_unique<sdl::SdlInput>(world->input(), viewport);
        screens = world->createObject("Screens")->addComponent<RunScreens>();
        eng::GameObject* canvas = addCanvas();
        screens->bar = world->createObject("Bar", canvas);
        button(screens->bar, {-400, 800}, "OnPause");
        screens->panel = world->createObject("PausePanel", addCanvas(5));
        button(screens->panel, {0, 0}, "Continue");
        button(screens->panel, {0, -300}, "OnHome");
        screens->panel->setActive(false);
    }
    eng::Button* button(eng::GameObject* parent, eng::Vec2 at, const char* method) {
        eng::GameObject* o = world->createObject(method, parent);
        o->transform().setLocalPosition({at.x, at.y, 0});
        o->addComponent<eng::Image>()->size = {200, 200, 0};
        auto* b = o->addComponent<eng::Button>();
        b->onClick.push_back({&screens->gameObject(), "RunScreens", method, {}});
        return b;
    }
    static SDL_Event pad(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        return e;
    }
    static SDL_Event trigger(Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        e.caxis.value = value;
        return e;
    }
    void frame() { world->frame(1.0 / 60); }
    bool paused() const { return screens->panel->activeSelf(); }

    sdl::CanvasViewport viewport;
    std::unique_ptr<sdl::SdlInput> input;
    RunScreens* screens = nullptr;
};

TEST_F(Controller, AAndTheRightTriggerTapTheGameAreaAndHoldItWhileEitherIsDown) {
    input->handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    frame();
    EXPECT_TRUE(world->input().gameAreaTapped());
    EXPECT_EQ(world->input().selected(), nullptr) << "the UI never sees a pad's tap";
    input->handle(trigger(30000));   // the trigger joins the held tap: no second tap
    input->handle(pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    frame();
    EXPECT_FALSE(world->input().pointerDown());
    EXPECT_TRUE(world->input().pointerHeld());
    input->handle(trigger(12000));   // between the two thresholds: still held
    frame();
    EXPECT_TRUE(world->input().pointerHeld());
    input->handle(trigger(0));
    frame();
    EXPECT_TRUE(world->input().pointerUp());

    // A trigger resting just past the release point, then pressed: one tap, released once.
    input->handle(trigger(sdl::SdlInput::kTriggerPress));
    frame();
    EXPECT_TRUE(world->input().gameAreaTapped());
    input->handle(trigger(sdl::SdlInput::kTriggerRelease));
    frame();
    EXPECT_TRUE(world->input().pointerUp());
    EXPECT_GE(input->takePresses(), 2);

    // Focus lost while A is down: the tap is let go, and the next A taps again even though its
    // release never came.
    input->handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    input->releaseAll();
    frame();
    input->handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    frame();
    EXPECT_TRUE(world->input().gameAreaTapped());
}

TEST_F(Controller, StartPausesAndContinuesAndBGoesBack) {
    input->handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    input->handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
    EXPECT_EQ(input->takeEscapes(), 1);
    EXPECT_EQ(input->takeBacks(), 1);
    EXPECT_EQ(input->takePresses(), 2);
    frame();
    EXPECT_FALSE(world->input().pointerDown()) << "neither taps the game area";
    // Start, as the app hands it on, presses pause, then continue.
    EXPECT_TRUE(sdl::EscapeButton::press(*world));
    EXPECT_TRUE(paused());
    EXPECT_TRUE(sdl::EscapeButton::press(*world));
    EXPECT_FALSE(paused());
    EXPECT_EQ(screens->continues, 1);

    // B on the run with nothing open: nothing goes back (the pause button is not a way back).
    EXPECT_FALSE(sdl::BackButton::press(*world));
    screens->OnPause();
    // On the pause panel B continues, never home.
    EXPECT_TRUE(sdl::BackButton::press(*world));
    EXPECT_EQ(screens->continues, 2);
    EXPECT_FALSE(paused());

    // A shop-like panel over everything closes first.
    eng::GameObject* shop = world->createObject("Shop", addCanvas(9));
    button(shop, {0, 0}, "Hide");
    screens->OnPause();
    EXPECT_TRUE(sdl::BackButton::press(*world));
    EXPECT_EQ(screens->closes, 1);
    EXPECT_EQ(screens->continues, 2);
}

TEST_F(Controller, APauseRequestWaitsForTheCountDownAndLandsOnce) {
    sdl::PauseRequest request;
    screens->countDown = true;
    request.request();
    request.update(*world);
    EXPECT_TRUE(request.pending()) << "the pause button ignored it";
    EXPECT_FALSE(paused());
    screens->countDown = false;
    request.update(*world);
    EXPECT_TRUE(paused());
    EXPECT_FALSE(request.pending());
    request.update(*world);
    EXPECT_EQ(screens->pauses, 1);

    // Coming back does not resume; a request while paused presses nothing.
    request.withdraw();
    request.request();
    request.update(*world);
    EXPECT_TRUE(paused());
    EXPECT_EQ(screens->pauses, 1);
    EXPECT_FALSE(request.pending());

    // Withdrawn while it still waited (the player is back in the count-down): no pause later.
    screens->Continue();
    screens->countDown = true;
    request.request();
    request.update(*world);
    request.withdraw();
    screens->countDown = false;
    request.update(*world);
    EXPECT_FALSE(paused());
}

// A pad that SDL makes up in memory: a real device through the real game-controller API.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    void unplug() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    void set(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(Controller, APadPluggedInOrOutMidRunIsTakenUpAndLetGo) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        sdl::GameControllers pads;
        pads.openAll();
        const size_t before = pads.count();
        // Every event through both, as the desktop's loop hands them on.
        auto pump = [&](bool* unplugged = nullptr) {
            SDL_GameControllerUpdate();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (pads.handle(e) && unplugged) *unplugged = true;
                input->handle(e);
            }
        };
        auto pad = std::make_unique<VirtualPad>();
        ASSERT_GE(pad->index, 0) << SDL_GetError();
        pump();
        ASSERT_EQ(pads.count(), before + 1);

        pad->set(SDL_CONTROLLER_BUTTON_A, true);
        pump();
        frame();
        EXPECT_TRUE(world->input().gameAreaTapped());
        EXPECT_TRUE(world->input().pointerHeld());
        ASSERT_NE(pads.current(), nullptr);
        EXPECT_STREQ(SDL_GameControllerName(pads.current()), "Test Pad");

        bool unplugged = false;
        pad->unplug();   // with A still down
        pump(&unplugged);
        EXPECT_TRUE(unplugged);
        EXPECT_EQ(pads.count(), before);
        input->releasePad();
        frame();
        EXPECT_FALSE(world->input().pointerHeld()) << "the tap the pad held is let go";

        pad = std::make_unique<VirtualPad>();   // and plugged in again
        pump();
        EXPECT_EQ(pads.count(), before + 1);
        pad->set(SDL_CONTROLLER_BUTTON_A, true);
        pump();
        frame();
        EXPECT_TRUE(world->input().gameAreaTapped());
        pad.reset();
        pump();
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
