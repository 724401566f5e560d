// `tap` and `button` against a real UI: presses go through the input queue, so buttons select and
// click as for a player, and a tap lands where no widget is.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/headless/Trace.h"

using headless::ScriptRunner;

namespace {

// Stands in for the game's logic: the buttons call its methods, which note each call in order, and
// its update counts the taps that reached the game area.
class UiRecorder : public eng::Component {
public:
    std::vector<std::string> calls;
    int taps = 0;
    // Counts frames in which the tap flag is set, not presses, so a flag that stayed up for a
    // second frame would show as an extra tap.
    void update() override { taps += world().input().gameAreaTapped() ? 1 : 0; }
    void OnPlay() { calls.push_back("OnPlay"); }
    // Writes the name of the recorder's own object, not the button's, so the text is "OnPause
    // Logic" for either pause button. Which one was pressed has to be read from the selection.
    void OnPause() { calls.push_back("OnPause " + gameObject().name()); }
    void SelectBG(int n) { calls.push_back("SelectBG " + std::to_string(n)); }
    template <class B>
    static void reflect(B& t) {
        // These names are what the handlers built in button() carry as text, so the two must
        // agree.
        t.method("OnPlay", &UiRecorder::OnPlay);
        t.method("OnPause", &UiRecorder::OnPause);
        t.method("SelectBG", &UiRecorder::SelectBG);
    }
};

class UiScriptTest : public ::testing::Test {
protected:
    // The recorder is made before any button, because button() points its handler at the
    // recorder's object. The order of the buttons matters too: BG1 comes before BG2 and Pause
    // before ShopPause, and the tests expect the earlier one when several match.
    void SetUp() override {
        eng::registerEngineTypes();
        eng::TypeRegistry::instance().registerType<UiRecorder>("UiRecorder");
        eng::GameObject* logic = world.createObject("Logic");
        recorder = logic->addComponent<UiRecorder>();
        canvas = world.createObject("UI");
        canvas->addComponent<eng::Canvas>();
        // A picture over the middle of the screen: taps must go around it.
        widget("Picture", canvas, {0, 0}, {400, 400});
        // Play is shown but not interactable, while Hidden below is interactable but inactive.
        // Both call OnPlay, so that command has two candidates, each ruled out for a different
        // reason.
        play = button("Play", canvas, {-300, -600}, "OnPlay");
        play->interactable = false;
        first = button("BG1", canvas, {-300, 600}, "SelectBG", 1);
        second = button("BG2", canvas, {300, 600}, "SelectBG", 2);
        button("Pause", canvas, {300, -600}, "OnPause");
        eng::GameObject* shop = world.createObject("Shop", canvas);
        shopPause = button("ShopPause", shop, {0, -300}, "OnPause");
        eng::Button* hidden = button("Hidden", canvas, {0, 300}, "OnPlay");
        hidden->gameObject().setActive(false);
    }

    eng::GameObject* widget(const std::string& name, eng::GameObject* parent, eng::Vec2 at, eng::Vec2 size) {
        eng::GameObject* o = world.createObject(name, parent);
        o->transform().setLocalPosition({at.x, at.y, 0});
        o->addComponent<eng::Image>()->size = {size.x, size.y, 0};
        return o;
    }
    // Builds a widget with a click handler aimed at the recorder. With an argument, say 2, the
    // handler carries an Int of 2 and the click records "SelectBG 2"; without one the handler's
    // argument stays as it was constructed.
    eng::Button* button(const std::string& name, eng::GameObject* parent, eng::Vec2 at, const std::string& method,
                        std::optional<int> arg = std::nullopt) {
        eng::Button* b = widget(name, parent, at, {200, 100})->addComponent<eng::Button>();
        eng::Handler h;
        h.target = &recorder->gameObject();
        h.component = "UiRecorder";
        h.method = method;
        if (arg) {
            h.arg.kind = eng::ArgKind::Int;
            h.arg.i = *arg;
        }
        b->onClick.push_back(h);
        return b;
    }

    // Parses the text and runs it against this fixture's world. A script that does not parse also
    // returns Failed, but the expectation on it fails the test first, so a typing error cannot
    // pass for the failure a test is waiting for.
    ScriptRunner::Outcome run(const std::string& text) {
        std::string error;
        auto script = headless::ScriptParser::parse(text, "ui.svs", error);
        EXPECT_TRUE(script) << error;
        ScriptRunner::Hooks hooks;
        // Each script frame advances the real world by a sixtieth of a second, and this is where
        // queued presses get handled.
        hooks.frame = [this] {
            world.frame(1.0 / 60);
            return true;
        };
        // The world is built by hand and has no scenes to load, so a request to load one is
        // answered with false.
        hooks.load = [](const std::string&) { return false; };
        hooks.online = [this](bool on) { device.setOnline(on); };
        return script ? ScriptRunner(world, trace, hooks).run(*script) : ScriptRunner::Outcome::Failed;
    }

    eng::World world;
    headless::HeadlessDevice device;
    std::ostringstream out;
    // Has to come after the stream it writes to. The stream gathers the output of successive runs,
    // so a test clears it before looking for the text of one run.
    headless::Trace trace{out};
    UiRecorder* recorder = nullptr;
    eng::GameObject* canvas = nullptr;
    eng::Button* play = nullptr;
    eng::Button* first = nullptr;
    eng::Button* second = nullptr;
    eng::Button* shopPause = nullptr;
};

TEST_F(UiScriptTest, ButtonClicksTheFirstMatchingButtonThroughTheInputQueue) {
    // The argument takes part in the match: BG1 calls SelectBG too, but with 1, so it is passed
    // over.
    EXPECT_EQ(run("button SelectBG 2\nframes 1\n"), ScriptRunner::Outcome::Done) << out.str();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"SelectBG 2"}));
    EXPECT_EQ(world.input().selected(), &second->gameObject());
    EXPECT_EQ(recorder->taps, 0) << "a press on a button is not a tap on the game area";

    recorder->calls.clear();
    // Without an argument any SelectBG button matches and BG1 comes first. The frame after each
    // command lets its click arrive before the next press.
    EXPECT_EQ(run("button SelectBG\nframes 1\nbutton OnPause under Shop\nframes 1\nbutton OnPause\nframes 1\n"),
              ScriptRunner::Outcome::Done)
        << out.str();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"SelectBG 1", "OnPause Logic", "OnPause Logic"}));
    // The last command named no parent, so it took the canvas's own Pause rather than ShopPause;
    // the recorded calls alone could not tell them apart.
    EXPECT_EQ(world.input().selected()->name(), "Pause");
}

TEST_F(UiScriptTest, ButtonFailsWhenNoShownInteractableButtonMatches) {
    // Each command is paired with part of its expected message. A parent that exists is reported
    // by its full path, /UI/Shop, and one that does not by the name as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"button OnPlay", "button OnPlay: no shown, interactable button calls it"},   // one is off, one hidden
        {"button SelectBG 3", "button SelectBG 3: no shown, interactable button calls it"},
        {"button SelectBG 1 under Shop", "button SelectBG 1 under /UI/Shop: no shown, interactable button"},
        {"button OnPause under Nowhere", "button OnPause under Nowhere: no shown object named"},
    };
    for (const auto& [script, why] : cases) {
        out.str("");
        EXPECT_EQ(run(script), ScriptRunner::Outcome::Failed) << script;
        EXPECT_NE(out.str().find(why), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("\"event\":\"fail\",\"line\":1"), std::string::npos) << out.str();
    }
    // Gives any press that a failed command had queued the chance to arrive, so the empty list
    // means that none was.
    world.frame(1.0 / 60);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(UiScriptTest, TapLandsOnTheGameAreaAndClearsTheSelection) {
    // Something has to be selected beforehand, or the null selection checked below would prove
    // nothing.
    world.input().setSelected(&first->gameObject());
    EXPECT_EQ(run("tap\nframes 1\n"), ScriptRunner::Outcome::Done) << out.str();
    EXPECT_EQ(recorder->taps, 1);
    EXPECT_EQ(world.input().selected(), nullptr);
    EXPECT_TRUE(recorder->calls.empty());

    // A picture over the whole canvas takes no presses: the tap goes through it to the game.
    eng::GameObject* dim = widget("Dim", canvas, {0, 0}, {eng::Canvas::kWidth, eng::Canvas::kHeight});
    out.str("");
    EXPECT_EQ(run("tap\nframes 1\n"), ScriptRunner::Outcome::Done) << out.str();
    // The count runs on from the first tap, so 2 means this run added exactly one.
    EXPECT_EQ(recorder->taps, 2);

    // One that blocks presses leaves no game area to tap.
    dim->getComponent<eng::Image>()->raycastTarget = true;
    out.str("");
    // The script has no frame, so the failure comes from the tap command itself.
    EXPECT_EQ(run("tap\n"), ScriptRunner::Outcome::Failed);
    EXPECT_NE(out.str().find("no game area to tap"), std::string::npos) << out.str();
}

}  // namespace
