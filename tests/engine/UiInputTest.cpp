// Presses on the UI: hit testing across canvases and the hierarchy, the selection state, game-area
// taps, clicks and the handlers they run.
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::WorldTest;

namespace {

// What the buttons call: every call is written down with its argument.
class ClickTarget : public Component {
public:
    // Static because handlers reach the component by name and the fixture has no other hook into
    // it. It points at the running test's own list, so it must be set before any handler runs.
    static inline std::vector<std::string>* calls = nullptr;
    void Tap() { calls->push_back("Tap"); }
    void TapWith(int n) { calls->push_back("TapWith " + std::to_string(n)); }
    void Say(const std::string& s) { calls->push_back("Say " + s); }

    template <class B>
    static void reflect(B& t) {
        // These strings are what Handler::method is matched against, so they must stay equal to
        // the names the tests pass to handler().
        t.method("Tap", &ClickTarget::Tap);
        t.method("TapWith", &ClickTarget::TapWith);
        t.method("Say", &ClickTarget::Say);
    }
};

class UiInputTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The name given here is the one handler() puts in Handler::component; if the two differ,
        // no click finds its method.
        TypeRegistry::instance().registerType<ClickTarget>("ClickTarget");
        ClickTarget::calls = &calls;
        target = world.createObject("Target");
        target->addComponent<ClickTarget>();
        root = canvas("Canvas", 0);
    }
    void TearDown() override {
        // The list is a member of the fixture and dies with it, while the static pointer lives on
        // into the next test.
        ClickTarget::calls = nullptr;
        WorldTest::TearDown();
    }

    GameObject* canvas(const std::string& name, int order) {
        GameObject* o = world.createObject(name);
        o->addComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    // The position is the centre of the image, relative to its parent, so a scaled or moved parent
    // carries the image along.
    GameObject* image(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
        GameObject* o = world.createObject(name, parent);
        o->transform().setLocalPosition({at.x, at.y, 0});
        o->addComponent<Image>()->size = {size.x, size.y, 0};
        return o;
    }
    static MethodArg intArg(int n) {
        MethodArg a;
        // The kind tells which field holds the value, so it has to be set together with that
        // field.
        a.kind = ArgKind::Int;
        a.i = n;
        return a;
    }
    static MethodArg textArg(std::string s) {
        MethodArg a;
        a.kind = ArgKind::String;
        a.s = std::move(s);
        return a;
    }
    // All handlers share the one target object, so destroying it cuts off every button in the
    // test. Without an argument the default MethodArg is passed on.
    Handler handler(const std::string& method, MethodArg arg = {}) {
        Handler h;
        h.target = target;
        h.component = "ClickTarget";
        h.method = method;
        h.arg = arg;
        return h;
    }
    // An image with a button over it (the button borrows the image's area), calling `method`.
    Button* button(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& method = "Tap") {
        GameObject* o = image(name, parent, at, size);
        auto* b = o->addComponent<Button>();
        // The handler is appended to a plain list, so a test that wants other calls assigns
        // onClick anew instead of adding to it.
        b->onClick.push_back(handler(method));
        return b;
    }
    // Queued input takes effect only when a frame runs, so the helper runs one and the caller can
    // check the result straight away.
    void press(Vec2 p) {
        world.input().queuePress(p);
        frames(1);
    }
    void release(Vec2 p) {
        world.input().queueRelease(p);
        frames(1);
    }
    void tap(Vec2 p) {
        world.input().queuePress(p);
        world.input().queueRelease(p);
        frames(1);
    }
    GameObject* selected() { return world.input().selected(); }

    std::vector<std::string> calls;
    GameObject* target = nullptr;
    GameObject* root = nullptr;
};

TEST_F(UiInputTest, APressOnAButtonSelectsItAndAPressOnNothingClearsIt) {
    // Play covers x from -100 to 100 and y from -50 to 50, and the panel covers y from 500 to 700.
    // So (50, 20) is on Play, (0, 600) on the panel and (0, -500) on neither.
    Button* play = button("Play", root, {0, 0}, {200, 100});
    GameObject* panel = image("Panel", root, {0, 600}, {1080, 200});

    press({50, 20});
    EXPECT_EQ(selected(), &play->gameObject());
    EXPECT_TRUE(world.input().pointerDown());
    EXPECT_FALSE(world.input().gameAreaTapped());
    release({50, 20});
    EXPECT_EQ(selected(), &play->gameObject()) << "the selection stays after the click";

    press({0, -500});   // nothing there: the game area
    EXPECT_EQ(selected(), nullptr);
    EXPECT_TRUE(world.input().gameAreaTapped());
    release({0, -500});

    press({50, 20});
    release({50, 20});
    press({0, 600});   // a picture takes no press: the game area is under it
    EXPECT_EQ(selected(), nullptr);
    EXPECT_TRUE(world.input().gameAreaTapped());
    release({0, 600});

    press({50, 20});
    release({50, 20});
    panel->getComponent<Image>()->raycastTarget = true;   // a window's backdrop that blocks
    press({0, 600});   // it takes the press but is no button: not the game area, nothing selected
    EXPECT_EQ(selected(), nullptr);
    EXPECT_FALSE(world.input().gameAreaTapped());
    EXPECT_TRUE(world.input().pointerDown());
    release({0, 600});

    world.input().queueGameAreaPress({50, 20});   // the stand-in key skips the UI even over a button
    frames(1);
    EXPECT_TRUE(world.input().gameAreaTapped());
    EXPECT_EQ(selected(), nullptr);
    // This release is over Play, but Play never took the press, so it adds no fourth call.
    release({50, 20});
    EXPECT_EQ(calls.size(), 3u) << "only the three full presses on Play clicked";
}

TEST_F(UiInputTest, AClickNeedsTheReleaseOverTheButtonThatWasPressed) {
    button("A", root, {-200, 0}, {200, 100}, "Tap");
    // B gets its own handler in place of the default Tap, so the call list shows which of the two
    // buttons clicked. A ends at x = -100 and B starts at 100, so they share no point.
    button("B", root, {200, 0}, {200, 100})->onClick = {handler("Say", textArg("B"))};
    struct Case {
        const char* what;
        Vec2 down, up;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"press and release on A", {-200, 0}, {-150, 30}, {"Tap"}},
        {"press on A, release on B", {-200, 0}, {200, 0}, {}},
        {"press on A, release outside", {-200, 0}, {0, -700}, {}},
        {"press outside, release on A", {0, -700}, {-200, 0}, {}},
        {"press on B, release on B", {200, 0}, {200, 0}, {"Say B"}},
    };
    // In the first case the pointer lets go 50 right and 30 up from where it went down, still
    // inside A's half size of 100 by 50: a click needs the same button, not the same point.
    for (const Case& c : cases) {
        calls.clear();
        press(c.down);
        release(c.up);
        EXPECT_EQ(calls, c.calls) << c.what;
    }
    calls.clear();
    tap({-200, 0});   // press and release within one frame both count
    EXPECT_EQ(calls, std::vector<std::string>{"Tap"});
}

TEST_F(UiInputTest, ANonInteractableButtonBlocksPressesButNeverSelectsOrClicks) {
    Button* shield = button("Shield", root, {0, 0}, {200, 200});
    shield->interactable = false;
    // The shield still takes the press, which is why the game area gets no tap, yet it becomes
    // neither selected nor pressed.
    press({0, 0});
    EXPECT_EQ(selected(), nullptr);
    EXPECT_FALSE(world.input().gameAreaTapped());
    EXPECT_FALSE(shield->isPressed());
    EXPECT_EQ(shield->look(), Button::Look::Disabled);
    release({0, 0});
    EXPECT_TRUE(calls.empty());

    shield->interactable = true;   // and the other way round: pressed while interactable, then not
    press({0, 0});
    EXPECT_TRUE(shield->isPressed());
    EXPECT_EQ(shield->look(), Button::Look::Pressed);
    // The button was interactable when pressed, so the missing click shows that the flag counts at
    // the release too.
    shield->interactable = false;
    release({0, 0});
    EXPECT_TRUE(calls.empty());
}

TEST_F(UiInputTest, HiddenOrDisabledButtonsTakeNoPressesAndOnesHiddenWhilePressedDoNotClick) {
    Button* pause = button("Pause", root, {0, 0}, {200, 200});

    pause->gameObject().setActive(false);
    press({0, 0});
    EXPECT_TRUE(world.input().gameAreaTapped()) << "a hidden button is not there";
    release({0, 0});

    pause->gameObject().setActive(true);
    // The button itself is active again here; only its canvas is off, which is enough to take it
    // out of hit testing.
    root->getComponent<Canvas>()->setEnabled(false);
    press({0, 0});
    EXPECT_TRUE(world.input().gameAreaTapped()) << "nor is anything on a hidden canvas";
    release({0, 0});
    root->getComponent<Canvas>()->setEnabled(true);

    press({0, 0});
    // The button is hidden for the release alone and shown again afterwards, so having been
    // pressed while visible is not enough to click.
    pause->gameObject().setActive(false);   // the pause panel's own button hides it, say
    release({0, 0});
    pause->gameObject().setActive(true);
    EXPECT_TRUE(calls.empty());

    // An image takes no presses by default; it was the button that made this area a target, so
    // with the button off the press falls through to the game area.
    pause->setEnabled(false);   // its picture is still there, but takes no presses without the button
    press({0, 0});
    EXPECT_TRUE(world.input().gameAreaTapped());
    EXPECT_EQ(selected(), nullptr);
    release({0, 0});
    EXPECT_TRUE(calls.empty());
}

TEST_F(UiInputTest, ClickRunsEveryHandlerInOrderWithItsArgument) {
    Button* b = button("Star", root, {0, 0}, {100, 100}, "Tap");
    // The object and component are right and only the method name is unknown. It goes second in
    // the list, so the two handlers after it prove that a failed call does not end the run.
    Handler broken = handler("Tap");
    broken.method = "NoSuchMethod";
    b->onClick = {handler("TapWith", intArg(3)), broken, handler("Say", textArg("https://example.org/privacy")),
                  handler("Tap")};

    LogCapture log;
    tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"TapWith 3", "Say https://example.org/privacy", "Tap"}));
    EXPECT_TRUE(log.contains("no ClickTarget.NoSuchMethod")) << "the broken one is reported, the rest still run";

    calls.clear();
    world.destroy(target);
    // The frame lets the removal finish before the tap. The handlers still refer to the old
    // object, and each call has to notice that it is gone and report it instead of running.
    frames(1);
    tap({0, 0});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.contains("its object is gone"));
}

// No frame runs in this test, so each lookup has to work from the order and flags as they are at
// that moment.
TEST_F(UiInputTest, TheTopmostWidgetTakesThePressAcrossCanvasesAndSiblings) {
    // Created first but sorted higher: the popup canvas is on top of the main one.
    GameObject* popup = canvas("Popup", 10);
    // Under reaches 200 from the centre each way, Over 100, and Close covers 50 to 150 on both
    // axes. So (150, 0) is on Under alone, while (100, 100) lies in Close, in Under and on Over's
    // corner.
    Button* under = button("Under", root, {0, 0}, {400, 400}, "Tap");
    Button* over = button("Over", root, {0, 0}, {200, 200});   // later sibling: on top
    Button* popupButton = button("Close", popup, {100, 100}, {100, 100});
    GameObject* label = world.createObject("Label", &over->gameObject());
    // The label is 600 wide and centred on Over, so (250, 0) is on the label but outside all three
    // buttons.
    label->addComponent<Text>()->size = {600, 60, 0};   // a label does not take presses by default

    UiSystem& ui = world.ui();
    EXPECT_EQ(ui.buttonAt(world, {0, 0}), over);
    EXPECT_EQ(ui.buttonAt(world, {150, 0}), under);
    EXPECT_EQ(ui.buttonAt(world, {100, 100}), popupButton);
    EXPECT_EQ(ui.buttonAt(world, {250, 0}), nullptr) << "the label lets presses through";

    label->getComponent<Text>()->raycastTarget = true;   // now it takes them, on behalf of its button
    // The two lookups differ: widgetAt gives the label that was hit, and buttonAt goes on up from
    // it to the button it belongs to.
    EXPECT_EQ(ui.widgetAt(world, {250, 0}), label);
    EXPECT_EQ(ui.buttonAt(world, {250, 0}), over);

    popup->getComponent<Canvas>()->sortingOrder = -1;   // the popup goes under
    // The point is exactly on Over's corner, so this also relies on edges counting as inside.
    EXPECT_EQ(ui.buttonAt(world, {100, 100}), over);

    // The label is Over's child and moves behind Under with it; otherwise it would still take the
    // press at the centre.
    over->gameObject().setSiblingIndex(0);   // now drawn first, so under the other
    EXPECT_EQ(ui.buttonAt(world, {0, 0}), under);

    over->gameObject().getComponent<Image>()->raycastTarget = false;
    // The image and the button each have their own flag, and either could take the press, so both
    // are cleared.
    over->raycastTarget = false;
    under->gameObject().setSiblingIndex(0);
    // Over is on top again here. The point has to avoid the label, which still takes presses for
    // Over but reaches only 30 up from the centre; 80 is clear of it and still inside Over's 100.
    EXPECT_EQ(ui.buttonAt(world, {0, 80}), under) << "a widget that takes no presses is passed over";
}

TEST_F(UiInputTest, LookingUpWidgetsChangesNothingAndFindsButtonCentres) {
    GameObject* panel = image("Panel", root, {200, -300}, {600, 600});
    // The scale applies to the child's position as well as its size: the centre is 200 + 2 * 50 =
    // 300 and -300 + 2 * 25 = -250, and the 100 by 50 button covers 200 by 100.
    panel->transform().setLocalScale({2, 2, 1});
    Button* ok = button("Ok", panel, {50, 25}, {100, 50});
    press({0, -900});   // selection cleared, nothing held on the UI
    release({0, -900});

    const Vec2 centre = UiSystem::canvasCentre(ok->gameObject());
    EXPECT_FLOAT_EQ(centre.x, 300);
    EXPECT_FLOAT_EQ(centre.y, -250);
    const CanvasRect r = ok->canvasRect();
    EXPECT_FLOAT_EQ(r.width(), 200) << "the panel's scale stretches the area";
    EXPECT_FLOAT_EQ(r.height(), 100);
    EXPECT_EQ(world.ui().widgetAt(world, centre), &ok->gameObject());
    // The scaled panel starts at x = 200 - 600 = -400, so this point is beyond everything on the
    // canvas.
    EXPECT_EQ(world.ui().widgetAt(world, {-500, 900}), nullptr);
    EXPECT_EQ(selected(), nullptr);
    EXPECT_EQ(world.ui().pressedButton(), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UiInputTest, APressedButtonLooksPressedOnlyWhileThePointerStaysOverIt) {
    Button* b = button("Play", root, {0, 0}, {200, 100});
    press({0, 0});
    EXPECT_TRUE(b->isPressed());
    // The button reaches only to x = 100. Sliding off ends the pressed look but does not forget
    // the press, so coming back restores it and the release there gives exactly one click.
    world.input().queueMove({400, 0});   // slides off: no longer pressed, and no click there
    frames(1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->look(), Button::Look::Normal);
    world.input().queueMove({10, 10});   // and back on
    frames(1);
    EXPECT_TRUE(b->isPressed());
    release({10, 10});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(calls, std::vector<std::string>{"Tap"});
}

}  // namespace
