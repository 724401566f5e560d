// The desktop's input: where the canvas sits in the window, how mouse, touch and keys reach the
// engine's pointer queue, and the Escape key's button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/sdl/SdlFixture.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/EscapeButton.h"
#include "platform/sdl/SdlInput.h"

namespace {

using sdl::CanvasViewport;

// One window shape and where the canvas must land in it. The window size is in points and the
// output size in pixels, which differ on a high-DPI screen; the canvas height is not stored,
// because the test derives it from the width.
struct ViewportCase {
    const char* what;
    int winW, winH, outW, outH;
    float left, top, width;   // the canvas in output pixels
};

TEST(CanvasViewport, LetterboxesTheCanvasAndMapsPointsBothWays) {
    const ViewportCase cases[] = {
        {"exact fit", 540, 960, 540, 960, 0, 0, 540},
        {"wide window: bars left and right", 1000, 960, 1000, 960, 230, 0, 540},
        {"tall window: bars above and below", 540, 1200, 540, 1200, 0, 120, 540},
        {"high-DPI: twice the pixels of points", 540, 960, 1080, 1920, 0, 0, 1080},
    };
    // The expected places follow from fitting 1080 x 1920 into the output: 1000 x 960 allows a
    // canvas 960 * 1080 / 1920 = 540 wide, leaving (1000 - 540) / 2 = 230 on each side, and 540 x
    // 1200 allows one 960 high, leaving 120 above and below.
    for (const ViewportCase& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasViewport v;
        v.resize(c.winW, c.winH, c.outW, c.outH);
        EXPECT_FLOAT_EQ(v.left(), c.left);
        EXPECT_FLOAT_EQ(v.top(), c.top);
        EXPECT_FLOAT_EQ(v.width(), c.width);
        EXPECT_FLOAT_EQ(v.height(), c.width * 1920 / 1080);
        // The window's centre is the canvas origin; the canvas's top-left corner is (-540, 960).
        eng::Vec2 mid = v.canvasFromPoint(c.winW / 2.0f, c.winH / 2.0f);
        EXPECT_NEAR(mid.x, 0, 1e-3);
        EXPECT_NEAR(mid.y, 0, 1e-3);
        // The expected corner is in output pixels but canvasFromPoint takes window points, so it
        // is scaled first: by 0.5 in the high-DPI case and by 1 in the others.
        float pointsPerPixel = float(c.winW) / float(c.outW);
        eng::Vec2 corner = v.canvasFromPoint(c.left * pointsPerPixel, c.top * pointsPerPixel);
        EXPECT_NEAR(corner.x, -540, 1e-2);
        EXPECT_NEAR(corner.y, 960, 1e-2);
        // The way back gives output pixels, not points, so it is compared with the unscaled
        // corner.
        EXPECT_NEAR(v.pixelX(corner.x), c.left, 1e-2);
        EXPECT_NEAR(v.pixelY(corner.y), c.top, 1e-2);
        // Touches arrive as fractions of the window, so (0.5, 0.5) is its centre whatever the
        // bars.
        eng::Vec2 touch = v.canvasFromNormalised(0.5f, 0.5f);
        EXPECT_NEAR(touch.x, 0, 1e-3);
        EXPECT_NEAR(touch.y, 0, 1e-3);
    }
}

// Handlers a button can be bound to.
class Pauser : public eng::Component {
public:
    // Each handler only counts, so a test can tell which button was pressed and that it was
    // pressed once.
    int pauses = 0, continues = 0;
    void OnPause() { ++pauses; }
    void Continue() { ++continues; }
    // Buttons reach their handlers by name, so the strings registered here must match the method
    // names the tests pass to button().
    template <class B>
    static void reflect(B& t) {
        t.method("OnPause", &Pauser::OnPause);
        t.method("Continue", &Pauser::Continue);
    }
};

// A world with a Pauser in it and a 540 x 960 window whose canvas fills it. One window point is
// then two canvas units, with y turned upwards: (x, y) lands at (2x - 540, 960 - 2y).
class Input : public sdl_test::SdlWorld {
protected:
    void SetUp() override {
        SdlWorld::SetUp();
        // The registry is shared by the whole process while SetUp runs before every test, so the
        // type is registered only the first time.
        if (!eng::TypeRegistry::instance().find("Pauser")) eng::TypeRegistry::instance().registerType<Pauser>("Pauser");
        viewport.resize(540, 960, 540, 960);
        input = std::make_unique<sdl::SdlInput>(world->input(), viewport);
        pauser = world->createObject("Pauser")->addComponent<Pauser>();
    }
    // A 200 x 200 button at the canvas point, bound to `method` of the pauser.
    eng::Button* button(eng::GameObject* canvas, eng::Vec2 at, const char* method) {
        eng::GameObject* o = world->createObject(method, canvas);
        o->transform().setLocalPosition({at.x, at.y, 0});
        o->addComponent<eng::Image>()->size = {200, 200, 0};
        auto* b = o->addComponent<eng::Button>();
        // The binding names the target object, the component type and the method; the pauser must
        // therefore exist before a button is made, as SetUp sees to.
        b->onClick.push_back({&pauser->gameObject(), "Pauser", method, {}});
        return b;
    }
    // `which` tells a real mouse from the one SDL imitates for touches, whose id is
    // SDL_TOUCH_MOUSEID.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // x and y are fractions of the window from 0 to 1, with y growing downwards, not points as for
    // the mouse.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    // The tests look at pointer state only after a frame, because events handed to the input are
    // queued until the world runs one.
    void frame() { world->frame(1.0 / 60); }

    CanvasViewport viewport;
    std::unique_ptr<sdl::SdlInput> input;
    Pauser* pauser = nullptr;
};

TEST_F(Input, MouseAndTouchAreThePrimaryPointerInCanvasUnits) {
    // A click in the window's top-left quarter lands at canvas (-270, 480).
    input->handle(mouse(SDL_MOUSEBUTTONDOWN, 135, 240));
    frame();
    EXPECT_TRUE(world->input().pointerDown());
    EXPECT_TRUE(world->input().gameAreaTapped());
    EXPECT_NEAR(world->input().pointerPosition().x, -270, 1e-3);
    EXPECT_NEAR(world->input().pointerPosition().y, 480, 1e-3);
    input->handle(mouse(SDL_MOUSEBUTTONUP, 135, 240));
    frame();
    EXPECT_TRUE(world->input().pointerUp());
    EXPECT_FALSE(world->input().pointerHeld());

    // The first finger is the pointer; a second one is ignored until the first lifts.
    input->handle(finger(SDL_FINGERDOWN, 7, 0.75f, 0.25f));
    // Finger 8 would put the pointer at x = -270. The pointer must stay at 0.75 * 1080 - 540 =
    // 270, and lifting finger 8 must not release finger 7.
    input->handle(finger(SDL_FINGERDOWN, 8, 0.25f, 0.75f));
    input->handle(finger(SDL_FINGERUP, 8, 0.25f, 0.75f));
    frame();
    EXPECT_TRUE(world->input().pointerHeld());
    EXPECT_NEAR(world->input().pointerPosition().x, 270, 1e-3);
    input->handle(finger(SDL_FINGERUP, 7, 0.75f, 0.25f));
    frame();
    EXPECT_FALSE(world->input().pointerHeld());
}

TEST_F(Input, IgnoresPressesOutsideTheCanvasAndMouseEventsMadeFromTouches) {
    viewport.resize(1000, 960, 1000, 960);   // bars 230 pixels wide on both sides
    // x = 100 lies in the left bar, which ends at 230. The release there must not count either, as
    // no press went before it.
    input->handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 480));
    input->handle(mouse(SDL_MOUSEBUTTONUP, 100, 480));
    // This point is on the canvas, so only the touch id can rule it out; SDL reports the finger
    // separately, and taking both would count one touch twice.
    input->handle(mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_TOUCH_MOUSEID));
    frame();
    EXPECT_FALSE(world->input().pointerDown());
    EXPECT_FALSE(world->input().pointerUp());
}

TEST_F(Input, SpaceTapsTheGameAreaEvenOverAWidgetWhileAClickThereGoesToTheButton) {
    eng::GameObject* canvas = addCanvas();
    eng::Button* b = button(canvas, {0, 0}, "OnPause");
    input->handle(key(SDL_KEYDOWN, SDLK_SPACE));
    input->handle(key(SDL_KEYDOWN, SDLK_SPACE, 1));   // key repeat: not another tap
    frame();
    EXPECT_TRUE(world->input().gameAreaTapped());
    // Space has no place on the screen, so it must neither select nor click the button lying at
    // the canvas centre.
    EXPECT_EQ(world->input().selected(), nullptr);
    input->handle(key(SDL_KEYUP, SDLK_SPACE));
    frame();
    EXPECT_TRUE(world->input().pointerUp());
    EXPECT_EQ(pauser->pauses, 0);

    input->handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480));   // the canvas centre, on the button
    input->handle(mouse(SDL_MOUSEBUTTONUP, 270, 480));
    // Press and release arrive within one frame, as in a quick click, and the button must still
    // fire in that frame.
    frame();
    EXPECT_FALSE(world->input().gameAreaTapped());
    EXPECT_EQ(world->input().selected(), &b->gameObject());
    EXPECT_EQ(pauser->pauses, 1);
}

// The pause panel as a player meets it: a dim over the whole screen with a button on it. A click,
// a touch or Space anywhere off the button is the same tap on the game; the button keeps its own.
TEST_F(Input, MouseTouchAndSpaceTapTheGameAlikeThroughPicturesButNotThroughButtons) {
    eng::GameObject* panel = addCanvas(10);
    eng::GameObject* dim = world->createObject("Dim", panel);
    // The dim covers the whole canvas but is never made a raycast target, unlike the cover in the
    // Escape test, so presses go through it.
    dim->addComponent<eng::Image>()->size = {1080, 1920, 0};
    button(panel, {0, 0}, "Continue");
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool gameTap;
    };
    const Case cases[] = {
        {"a click on the dim", {mouse(SDL_MOUSEBUTTONDOWN, 270, 200), mouse(SDL_MOUSEBUTTONUP, 270, 200)}, true},
        {"a touch on the dim", {finger(SDL_FINGERDOWN, 3, 0.5f, 0.2f), finger(SDL_FINGERUP, 3, 0.5f, 0.2f)}, true},
        {"Space", {key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE)}, true},
        {"a click on the button", {mouse(SDL_MOUSEBUTTONDOWN, 270, 480), mouse(SDL_MOUSEBUTTONUP, 270, 480)}, false},
        {"a touch on the button", {finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), finger(SDL_FINGERUP, 4, 0.5f, 0.5f)}, false},
    };
    // The pauser is shared by all the cases, so the expected count runs on: 0 for the three game
    // taps, then 1 and 2 for the presses on the button.
    int continues = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const SDL_Event& e : c.events) input->handle(e);
        frame();
        EXPECT_TRUE(world->input().pointerDown());
        EXPECT_EQ(world->input().gameAreaTapped(), c.gameTap);
        EXPECT_EQ(world->input().selected() == nullptr, c.gameTap);
        continues += c.gameTap ? 0 : 1;
        EXPECT_EQ(pauser->continues, continues);
    }
}

TEST_F(Input, FocusLossReleasesWhatIsHeld) {
    input->handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    frame();
    ASSERT_TRUE(world->input().pointerHeld());
    // No button-up event follows a lost focus, so the release has to be made here, and the game
    // sees it as an ordinary pointerUp on the next frame.
    input->releaseAll();
    frame();
    EXPECT_FALSE(world->input().pointerHeld());
    EXPECT_TRUE(world->input().pointerUp());
}

TEST_F(Input, EscapePressesTheTopmostPauseOrContinueButtonATapCouldReach) {
    eng::GameObject* bar = addCanvas(0);
    eng::GameObject* panel = addCanvas(5);
    eng::Button* pause = button(bar, {400, 800}, "OnPause");
    eng::Button* resume = button(panel, {0, 0}, "Continue");
    // A button without handlers on the top canvas must not be taken for a pause or continue
    // button.
    button(panel, {0, -300}, "Neither")->onClick.clear();

    input->handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    // A held key repeats its key-down; only the first counts, or holding Escape would pause and
    // resume in turn.
    input->handle(key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    EXPECT_EQ(input->takeEscapes(), 1);
    EXPECT_TRUE(sdl::EscapeButton::press(*world));   // the panel is on top
    EXPECT_EQ(pauser->continues, 1);
    EXPECT_EQ(pauser->pauses, 0);
    // The press runs the handler at once, with no frame between, and leaves the button selected as
    // a click would.
    EXPECT_EQ(world->input().selected(), &resume->gameObject());

    // With the panel hidden, its continue button no longer counts and the pause button on the
    // lower canvas is next.
    panel->setActive(false);
    EXPECT_TRUE(sdl::EscapeButton::press(*world));
    EXPECT_EQ(pauser->pauses, 1);

    pause->interactable = false;   // shown but not clickable: nothing to press
    EXPECT_FALSE(sdl::EscapeButton::press(*world));
    EXPECT_EQ(pauser->pauses, 1);

    // Clickable but out of a tap's reach: above the screen, or under a widget that takes the press.
    pause->interactable = true;
    // At y = 1100 the button spans 1000 to 1200, wholly above the canvas edge at 960.
    pause->gameObject().transform().setLocalPosition({400, 1100, 0});
    EXPECT_FALSE(sdl::EscapeButton::press(*world));
    pause->gameObject().transform().setLocalPosition({400, 800, 0});
    // Canvas order 20 puts the cover over the bar, and its 300 x 300 hides the whole 200 x 200
    // button, so a tap there would never reach it.
    eng::GameObject* cover = world->createObject("Cover", addCanvas(20));
    cover->transform().setLocalPosition({400, 800, 0});
    auto* blocker = cover->addComponent<eng::Image>();
    blocker->size = {300, 300, 0};
    blocker->raycastTarget = true;
    EXPECT_FALSE(sdl::EscapeButton::press(*world));
    // The same button works again once uncovered, which shows that the cover alone stopped it.
    cover->setActive(false);
    EXPECT_TRUE(sdl::EscapeButton::press(*world));
    EXPECT_EQ(pauser->pauses, 2);
}

}  // namespace
