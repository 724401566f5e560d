// Widgets themselves: the fill amount's range, what drawing reads from images and labels, and
// widgets built from content files, good and bad.
#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ContentTestFixture.h"

using namespace eng;
using content_test::Probe;
using content_test::ScratchContent;

namespace {

// Checks Image, Text and Button through the state that drawing and input read from them. The
// earlier tests build widgets directly under a fresh canvas. The last two write a scene file to a
// scratch folder and load it through ContentLibrary, so field names, range checks and handler
// binding are exercised as well. The types are registered in SetUp, before a test looks up a field
// or loads a scene by type name.
class UiWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { content_test::registerTestTypes(); }

    GameObject* canvasObject() {
        GameObject* o = world.createObject("Canvas");
        o->addComponent<Canvas>();
        return o;
    }

    World world;
};

TEST_F(UiWidgetTest, TheFillAmountAlwaysReadsWithinZeroToOne) {
    Image* bar = world.createObject("Bar", canvasObject())->addComponent<Image>();
    // Reflection gives the address of the stored float, so the stored value and what the getter
    // returns can be checked separately.
    const FieldInfo* field = bar->type().field("fillAmount");
    ASSERT_TRUE(field && field->type == FieldType::Float) << "content and tools set it by this name";
    float& raw = *static_cast<float*>(field->address(bar));

    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float set, read;
    };
    // Infinities clamp to the nearer end. NaN needs a rule of its own, since every ordering
    // comparison with it is false and a plain clamp would let it through; here it must read as 0.
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1}, {inf, 1}, {-inf, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        bar->setFillAmount(c.set);
        EXPECT_EQ(bar->fillAmount(), c.read) << "set " << c.set;
        EXPECT_EQ(raw, c.read) << "a set stores the clamped value, set " << c.set;
        raw = c.set;   // written straight into the field, as content and tools do
        // The setter was bypassed, so the getter has to clamp by itself: a raw 1.7 must still read
        // 1.
        EXPECT_EQ(bar->fillAmount(), c.read) << "written " << c.set;
    }

    // Moving towards a target past the end stops at exactly 1, as the loading bar relies on.
    bar->setFillAmount(0.9f);
    // The end is reached within about three steps and the remaining ones push beyond it. Each set
    // clamps, so the sum cannot creep past 1 and the exact comparison below holds.
    for (int i = 0; i < 10; ++i) bar->setFillAmount(bar->fillAmount() + 0.05f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(UiWidgetTest, DrawingReadsTheFilledPartAndTheFittedSprite) {
    SpriteAsset wide{"ui/wide", "", 2, 1};
    GameObject* obj = world.createObject("Timer", canvasObject());
    obj->transform().setLocalPosition({100, 0, 0});
    Image* img = obj->addComponent<Image>();
    img->size = {400, 400, 0};
    img->sprite = &wide;

    // Rectangles read left, bottom, right, top. A 400 by 400 image centred at x 100 runs from -100
    // to 300 across and from -200 to 200 up.
    EXPECT_EQ(img->spriteRect(), (CanvasRect{-100, -200, 300, 200})) << "stretched over the whole rectangle";
    img->preserveAspect = true;
    // At 2:1 the full width of 400 leaves a height of 200, centred, so the vertical range shrinks
    // to -100 to 100.
    EXPECT_EQ(img->spriteRect(), (CanvasRect{-100, -100, 300, 100})) << "a 2:1 sprite fitted inside";

    img->fillMethod = Image::FillHorizontal;
    img->setFillAmount(0.25f);
    // A quarter of the fitted width is 100, so the filled part ends at x 0.
    EXPECT_EQ(img->filledRect(), (CanvasRect{-100, -100, 0, 100})) << "from the left edge";
    img->fillOrigin = 1;
    // The same 100 units are now measured back from the right edge: 300 - 100 = 200.
    EXPECT_EQ(img->filledRect(), (CanvasRect{200, -100, 300, 100})) << "from the right edge";
    img->fillMethod = Image::FillRadial360;
    // The amount is still 0.25 here, yet the rectangle is not cut down.
    EXPECT_EQ(img->filledRect(), img->spriteRect()) << "a sweep is drawn over the whole sprite";
}

TEST_F(UiWidgetTest, ALabelsRevisionMovesOnlyWhenItsLayoutChanges) {
    FontAsset display{"display", "League Spartan", "Bold"};
    Text* label = world.createObject("Score", canvasObject())->addComponent<Text>();
    // Revisions are compared only with one another, so the starting number and the size of each
    // step are free to change.
    const long first = label->revision();
    EXPECT_EQ(label->revision(), first) << "reading again changes nothing";

    label->text = "12";
    const long afterText = label->revision();
    EXPECT_GT(afterText, first);
    label->text = "12";   // the same text again, as a score label writes each frame
    label->color = {1, 0, 0, 1};
    // One check covers both assignments above: neither may move the revision.
    EXPECT_EQ(label->revision(), afterText) << "same text, and colour only tints";

    label->font = &display;
    const long afterFont = label->revision();
    EXPECT_GT(afterFont, afterText);
    label->fontSize = 72;
    EXPECT_GT(label->revision(), afterFont);
}

// A scene with a canvas, a bar, a label and a button whose handlers carry arguments.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Target", "components": [{"type": "ContentProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
    {"name": "Bar", "position": [0, 500], "components": [{"type": "Image", "size": [800, 40], "fillAmount": 1, "fillMethod": 1}]},
    {"name": "Star", "position": [-200, 0], "components": [
      {"type": "Image", "sprite": "ui/dot", "size": [120, 120]},
      {"type": "Button", "pressedTint": [0.5, 0.5, 0.5],
       "onClick": [{"object": "/Target", "component": "ContentProbe", "method": "Count", "arg": 3},
                   {"object": "/Target", "component": "ContentProbe", "method": "Say", "arg": "hi"}]}]},
    {"name": "Label", "components": [{"type": "Text", "text": "Score : 0", "font": "display", "fontSize": 60,
                                      "alignment": 2, "size": [600, 80]}]}]}
]})";

TEST_F(UiWidgetTest, WidgetsBuiltFromContentTakePressesAndCallTheirHandlers) {
    ScratchContent scratch;
    scratch.write("scenes/Menu.json", kMenu);
    ContentLibrary library(scratch.root());
    // The library has to be installed before the load, which finds scenes/Menu.json by the bare
    // name "Menu".
    library.install(world);
    ASSERT_TRUE(world.loadSceneNow("Menu"));

    EXPECT_EQ(world.findByPath("/Canvas/Bar")->getComponent<Image>()->fillAmount(), 1.0f);
    Text* label = world.findByPath("/Canvas/Label")->getComponent<Text>();
    EXPECT_EQ(label->text, "Score : 0");
    EXPECT_EQ(label->alignment, Text::Right);
    // Content gives the font as a name, and loading turns it into a pointer to the asset. The
    // assert guards the dereference that follows.
    ASSERT_TRUE(label->font);
    EXPECT_EQ(label->font->name, "display");

    Button* star = world.findByPath("/Canvas/Star")->getComponent<Button>();
    EXPECT_FLOAT_EQ(star->canvasRect().width(), 120) << "the button borrows its image's area";
    // The star is 120 wide and centred at x -200, so it spans -260 to -140 across and -60 to 60
    // up; the point lies just inside its right edge. Press and release are both queued before the
    // frame, so a single frame must handle the whole click.
    world.input().queuePress({-150, 40});
    world.input().queueRelease({-150, 40});
    world.frame(1.0 / 60);
    // Comparing the whole list checks that each handler ran once, in file order, with its number
    // or string argument intact.
    EXPECT_EQ(world.findByPath("/Target")->getComponent<Probe>()->calls,
              (std::vector<std::string>{"Count 3", "Say hi"}));
}

TEST_F(UiWidgetTest, BadWidgetValuesInContentStopTheLoadNamingTheField) {
    struct Case {
        const char* components;
        const char* line;
    };
    // Some limits depend on another field. An outline of -2 fails the fixed range, while 20.5
    // passes it and fails against the font size, as 80 / 4 = 20. The last case sets content so
    // that only the page width is wrong.
    const Case cases[] = {
        {R"([{"type": "Image", "fillMethod": 5}])", "/W: Image.fillMethod: expected a whole number from 0 to 2, got 5"},
        {R"([{"type": "Image", "fillAmount": 3}])", "/W: Image.fillAmount: expected a number from 0 to 1, got 3"},
        {R"([{"type": "Image", "fillMethod": 1, "fillOrigin": 2}])", "/W: Image.fillOrigin: must be from 0 to 1"},
        {R"([{"type": "Text", "alignment": 4}])", "/W: Text.alignment: expected a whole number from 0 to 2, got 4"},
        {R"([{"type": "Text", "fontSize": 0}])", "/W: Text.fontSize: expected a whole number from 1 to 2048, got 0"},
        {R"([{"type": "Text", "fontSize": 80, "outlineWidth": -2}])",
         "/W: Text.outlineWidth: expected a number from 0 to 512, got -2"},
        {R"([{"type": "Text", "fontSize": 80, "outlineWidth": 20.5}])",
         "/W: Text.outlineWidth: must be from 0 to a quarter of fontSize (80), got 20.5"},
        {R"([{"type": "Canvas", "overlay": false}])", "/W: Canvas.overlay: only screen-space overlay canvases exist"},
        {R"([{"type": "PagedList"}])", "/W: PagedList.content: needs the object whose children are the pages"},
        {R"([{"type": "PagedList", "content": "/W", "pageWidth": 0}])", "/W: PagedList.pageWidth: expected a number from 1 to 100000, got 0"},
    };
    for (const Case& c : cases) {
        // A new world and folder for each case keep one failed load from affecting the next.
        World w;
        ScratchContent scratch;
        // The components are wrapped in a scene whose one root object is W, which is why the
        // expected lines start with /W.
        scratch.write("scenes/Bad.json", std::string(R"({"objects": [{"name": "W", "components": )") + c.components + "}]}");
        ContentLibrary library(scratch.root());
        library.install(w);
        LogCapture log;
        EXPECT_FALSE(w.loadSceneNow("Bad")) << c.components;
        // The report names the file relative to "content/", not by the scratch folder's real path.
        EXPECT_TRUE(log.contains(std::string("content/scenes/Bad.json: ") + c.line)) << c.components;
    }
}

}  // namespace
