// What the renderer puts on screen, read back from SDL's software renderer: the camera's
// background and the letterbox bars, draw order, mirroring and tint of world sprites, image fills,
// clipping under a paged list, labels, and a scene made ready again for a new window size.
#include <gtest/gtest.h>

#include <functional>

#include "tests/sdl/SdlFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/Text.h"
#include "platform/sdl/LabelDrawer.h"
#include "platform/sdl/Prewarm.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace {

constexpr Uint32 kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kBlack = 0;
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Uint32 kGreyRgb = 0x808080;

// A square left half red, right half blue: shows mirroring.
const char* kHalves = "<rect x='0' y='0' width='108' height='216' fill='#ff0000'/>"
                      "<rect x='108' y='0' width='108' height='216' fill='#0000ff'/>";
const char* kWhiteSquare = "<rect x='0' y='0' width='216' height='216' fill='#ffffff'/>";

bool near(Uint32 got, Uint32 want, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance) return false;
    return true;
}
bool close(Uint32 got, Uint32 want) { return near(got, want, 12); }
#define EXPECT_RGB(got, want) EXPECT_PRED2(close, got, want)

class Drawing : public sdl_test::SdlWorld {
protected:
    // Output 270 x 480 pixels: a quarter of the canvas's units a pixel.
    sdl_test::SurfaceTarget target{270, 480};
    std::unique_ptr<sdl::SceneRenderer> renderer;

    void SetUp() override {
        SdlWorld::SetUp();
        renderer = std::make_unique<sdl::SceneRenderer>(*target.render, target.list, target.viewport);
    }
    void TearDown() override {
        renderer.reset();
        SdlWorld::TearDown();
    }
    void draw() {
        renderer->draw(*world);
        target.show();
    }
    eng::SpriteRenderer* sprite(const eng::SpriteAsset& a, eng::Vec3 at, int order = 0, const char* name = "s") {
        eng::GameObject* o = world->createObject(name);
        o->transform().setLocalPosition(at);
        auto* s = o->addComponent<eng::SpriteRenderer>();
        s->sprite = &a;
        s->sortingOrder = order;
        return s;
    }
    eng::Image* image(eng::GameObject* parent, eng::Vec2 at, eng::Vec2 size, const eng::SpriteAsset* a, eng::Color c = {}) {
        eng::GameObject* o = world->createObject("img", parent);
        o->transform().setLocalPosition({at.x, at.y, 0});
        auto* img = o->addComponent<eng::Image>();
        img->size = {size.x, size.y, 0};
        img->sprite = a;
        img->color = c;
        return img;
    }
    // A label in the game's bold text font, `fontSize` canvas units high, in a `size` rectangle.
    eng::Text* label(eng::GameObject* canvas, const char* text, float fontSize, eng::Vec3 size) {
        auto* t = world->createObject("Label", canvas)->addComponent<eng::Text>();
        t->font = &font;
        t->fontSize = fontSize;
        t->size = size;
        t->text = text;
        return t;
    }
    eng::FontAsset font{"text", "DejaVu Sans", "Bold"};
};

TEST_F(Drawing, CameraBackgroundFillsTheCanvasAndTheBarsStayBlack) {
    addCamera({0, 1, 0, 1});
    draw();
    EXPECT_RGB(target.at(0, 0), kGreen);
    EXPECT_RGB(target.at(-530, 950), kGreen);

    sdl_test::SurfaceTarget wide(400, 480);   // 65 pixels of bar each side
    sdl::SceneRenderer r(*wide.render, wide.list, wide.viewport);
    r.draw(*world);
    wide.show();
    EXPECT_RGB(wide.rgb(10, 240), kBlack);
    EXPECT_RGB(wide.rgb(390, 240), kBlack);
    EXPECT_RGB(wide.rgb(200, 240), kGreen);
}

TEST_F(Drawing, SortingOrderBeatsHierarchyAndEqualOrdersDrawInHierarchyOrder) {
    addCamera({0, 0, 0, 1});
    const eng::SpriteAsset& square = svg("square", 216, 216, kWhiteSquare);
    sprite(square, {0, 0}, 5)->color = {1, 0, 0, 1};    // first in the hierarchy, but on top
    sprite(square, {0, 0}, 1)->color = {0, 0, 1, 1};
    sprite(square, {2, 2}, 0)->color = {0, 0, 1, 1};    // equal orders: the later one wins
    sprite(square, {2, 2}, 0)->color = {0, 1, 0, 1};
    draw();
    EXPECT_RGB(target.at(0, 0), kRed);
    EXPECT_RGB(target.at(2 * 216, 2 * 216), kGreen);
    EXPECT_EQ(renderer->counts().sprites, 4);
}

TEST_F(Drawing, WhatIsDrawnFollowsChangesMadeBetweenFrames) {
    // The renderer keeps what it found from one frame to the next: each frame must still show the
    // world as it is now, whatever changed since the last.
    addCamera({0, 0, 0, 1});
    const eng::SpriteAsset& square = svg("square", 216, 216, kWhiteSquare);
    eng::SpriteRenderer* red = sprite(square, {0, 0}, 0, "red");
    red->color = {1, 0, 0, 1};
    eng::SpriteRenderer* blue = sprite(square, {0, 0}, 0, "blue");
    blue->color = {0, 0, 1, 1};
    eng::GameObject* canvas = addCanvas(0);
    eng::Image* white = image(canvas, {300, 0}, {100, 100}, nullptr, {1, 1, 1, 1});
    draw();
    EXPECT_RGB(target.at(0, 0), kBlue);
    EXPECT_RGB(target.at(300, 0), kWhite);

    const struct {
        const char* change;
        std::function<void()> make;
        Uint32 world, widget;
    } steps[] = {
        {"a sorting order raised", [&] { red->sortingOrder = 1; }, kRed, kWhite},
        {"the same order again", [&] { red->sortingOrder = 0; }, kBlue, kWhite},
        {"siblings reordered", [&] { red->gameObject().setSiblingIndex(blue->gameObject().siblingIndex()); }, kRed, kWhite},
        {"a sprite taken away", [&] { red->sprite = nullptr; }, kBlue, kWhite},
        {"a sprite given back", [&] { red->sprite = &square; }, kRed, kWhite},
        {"a renderer disabled", [&] { red->setEnabled(false); }, kBlue, kWhite},
        {"an object hidden", [&] { blue->gameObject().setActive(false); }, kBlack, kWhite},
        {"a widget disabled", [&] { white->setEnabled(false); }, kBlack, kBlack},
        {"both shown again",
         [&] {
             red->setEnabled(true);
             blue->gameObject().setActive(true);
             white->setEnabled(true);
         },
         kRed, kWhite},
        {"moved under a hidden parent",
         [&] {
             eng::GameObject* hidden = world->createObject("hidden");
             hidden->setActive(false);
             red->gameObject().setParent(hidden);
         },
         kBlue, kWhite},
        {"a new sprite on top", [&] { sprite(square, {0, 0}, 0, "green")->color = {0, 1, 0, 1}; }, kGreen, kWhite},
        {"an object removed", [&] { world->destroy(&blue->gameObject()); }, kGreen, kWhite},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        draw();
        EXPECT_RGB(target.at(0, 0), step.world);
        EXPECT_RGB(target.at(300, 0), step.widget);
        world->frame(1.0 / 60);   // removals take effect at the frame's end
    }
}

TEST_F(Drawing, AHalfTurnAboutYMirrorsASpriteAndTintMultiplies) {
    addCamera({0, 0, 0, 1});
    const eng::SpriteAsset& halves = svg("halves", 216, 216, kHalves);
    sprite(halves, {-1.5f, 0});
    eng::SpriteRenderer* turned = sprite(halves, {1.5f, 0});
    turned->transform().setLocalEulerAngles({0, 180, 0});
    eng::SpriteRenderer* tinted = sprite(halves, {0, 2.5f});
    tinted->color = {0.5f, 0.5f, 0.5f, 1};
    draw();
    // One world unit is 216 canvas units; sample a quarter unit either side of each centre.
    EXPECT_RGB(target.at(-1.5f * 216 - 54, 0), kRed);
    EXPECT_RGB(target.at(-1.5f * 216 + 54, 0), kBlue);
    EXPECT_RGB(target.at(1.5f * 216 - 54, 0), kBlue);
    EXPECT_RGB(target.at(1.5f * 216 + 54, 0), kRed);
    EXPECT_RGB(target.at(-54, 2.5f * 216), 0x800000);
}

TEST_F(Drawing, HorizontalAndRadialFillsShowTheirShare) {
    eng::GameObject* canvas = addCanvas();
    const eng::SpriteAsset& square = svg("square", 216, 216, kWhiteSquare);
    eng::Image* bar = image(canvas, {0, 600}, {800, 100}, &square);
    bar->fillMethod = eng::Image::FillHorizontal;
    bar->setFillAmount(0.5f);
    eng::Image* fromRight = image(canvas, {0, 400}, {800, 100}, &square);
    fromRight->fillMethod = eng::Image::FillHorizontal;
    fromRight->fillOrigin = 1;
    fromRight->setFillAmount(0.25f);
    // A quarter sweep from the top, clockwise: the top-right quarter only.
    eng::Image* ring = image(canvas, {0, -300}, {400, 400}, nullptr, {1, 1, 1, 1});
    ring->fillMethod = eng::Image::FillRadial360;
    ring->fillOrigin = 2;
    ring->setFillAmount(0.25f);
    draw();
    EXPECT_RGB(target.at(-200, 600), kWhite);
    EXPECT_RGB(target.at(200, 600), kBlack);
    EXPECT_RGB(target.at(300, 400), kWhite);
    EXPECT_RGB(target.at(-100, 400), kBlack);
    EXPECT_RGB(target.at(100, -200), kWhite);    // top right
    EXPECT_RGB(target.at(-100, -200), kBlack);   // top left
    EXPECT_RGB(target.at(100, -400), kBlack);    // bottom right
    ring->fillClockwise = false;
    draw();
    EXPECT_RGB(target.at(-100, -200), kWhite);
    EXPECT_RGB(target.at(100, -200), kBlack);
}

TEST_F(Drawing, CanvasesDrawBySortingOrderAndAPagedListClipsItsPages) {
    eng::GameObject* top = addCanvas(2);
    eng::GameObject* bottom = addCanvas(1);
    image(top, {0, 0}, {200, 200}, nullptr, {1, 0, 0, 1});
    image(bottom, {0, 0}, {400, 400}, nullptr, {0, 0, 1, 1});

    eng::GameObject* listObj = world->createObject("List", bottom);
    listObj->transform().setLocalPosition({0, 600, 0});
    auto* list = listObj->addComponent<eng::PagedList>();
    list->size = {400, 200, 0};
    eng::GameObject* content = world->createObject("Content", listObj);
    list->content = content;
    eng::GameObject* page = world->createObject("Page", content);
    image(page, {0, 0}, {1000, 100}, nullptr, kGrey);   // wider than the list
    draw();
    EXPECT_RGB(target.at(0, 0), kRed);
    EXPECT_RGB(target.at(150, 0), kBlue);
    EXPECT_RGB(target.at(150, 600), kGreyRgb);
    EXPECT_RGB(target.at(350, 600), kBlack);   // outside the list's rectangle
}

TEST_F(Drawing, LabelsDrawTheirTextInsideTheirRectangle) {
    eng::Text* label = this->label(addCanvas(), "WWW", 200, {1000, 300, 0});
    label->color = {1, 1, 0, 1};
    draw();
    int lit = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x) {
            if (!near(target.rgb(x, y), 0xFFFF00, 40)) continue;
            ++lit;
            if (y < 240 - 45 || y > 240 + 45) ++outside;   // the rectangle is 300 units, 75 pixels
        }
    EXPECT_GT(lit, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(renderer->counts().labels, 1);

    // Changing only the colour keeps the layout; changing the text lays it out again.
    int before = renderer->labels().layouts();
    label->color = {0, 1, 1, 1};
    draw();
    EXPECT_EQ(renderer->labels().layouts(), before);
    label->text = "W";
    draw();
    EXPECT_EQ(renderer->labels().layouts(), before + 1);
}

// White letters on a grey sky: an outline rings them in its colour, a shadow is their shape moved
// by its offset, and both fade with the label.
TEST_F(Drawing, OutlinesRingTheGlyphsAndShadowsFollowThemBothFadingWithTheLabel) {
    addCamera(kGrey);
    eng::Text* label = this->label(addCanvas(), "HH", 200, {1000, 400, 0});
    label->outlineColor = {0, 0, 0, 1};
    label->shadowColor = {0, 0, 0, 1};

    struct Box {   // output pixels of one look, and how dark the darkest one is
        int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1, count = 0;
        int darkest = 255;
    };
    auto measure = [&](Box& white, Box& dark) {
        draw();
        white = Box();
        dark = Box();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x) {
                const Uint32 p = target.rgb(x, y);
                const int v = int(p & 0xFF);
                Box* b = near(p, kWhite, 40) ? &white : v < 0x70 ? &dark : nullptr;
                if (!b) continue;
                b->x0 = std::min(b->x0, x), b->y0 = std::min(b->y0, y);
                b->x1 = std::max(b->x1, x), b->y1 = std::max(b->y1, y);
                b->darkest = std::min(b->darkest, v);
                ++b->count;
            }
    };
    Box white, dark;
    measure(white, dark);   // plain
    ASSERT_GT(white.count, 100);
    EXPECT_EQ(dark.count, 0);
    const Box plain = white;

    label->outlineWidth = 16;   // 4 output pixels
    measure(white, dark);
    EXPECT_GT(white.count, plain.count * 9 / 10);   // the letters stay (less their soft edge)
    EXPECT_NEAR(dark.x0, plain.x0 - 4, 1);
    EXPECT_NEAR(dark.x1, plain.x1 + 4, 1);
    EXPECT_NEAR(dark.y0, plain.y0 - 4, 1);
    EXPECT_NEAR(dark.y1, plain.y1 + 4, 1);

    label->outlineWidth = 0;
    label->shadowOffset = {0, -40, 0};   // 10 pixels down
    measure(white, dark);
    EXPECT_NEAR(dark.x0, plain.x0, 1);
    EXPECT_NEAR(dark.x1, plain.x1, 1);
    EXPECT_NEAR(dark.y1, plain.y1 + 10, 1);
    EXPECT_LT(dark.count, plain.count);   // the letters cover part of their own shadow

    label->outlineWidth = 16;
    label->shadowOffset = {};
    label->color.a = 0.5f;   // half faded: black over grey at half strength is 0x40
    measure(white, dark);
    EXPECT_NEAR(dark.darkest, 0x40, 12);
}

}  // namespace

// A label of the scene is drawn from a texture of its own once it has looked the same for two
// frames: on screen it must be what its glyphs, shadow and outline drawn one by one would be.
TEST_F(Drawing, ABakedLabelLooksAsItsGlyphsDoAndFollowsItsText) {
    addCamera(kGrey);
    // 54 pixels high: a size glyphs are made at, so both land on whole pixels.
    eng::Text* label = this->label(addCanvas(), "Score 42", 108, {900, 300, 0});
    label->color = {1, 0.8f, 0.2f, 1};
    label->outlineWidth = 8;
    label->outlineColor = {0.1f, 0.1f, 0.3f, 1};
    label->shadowOffset = {6, -14, 0};
    label->shadowColor = {0, 0, 0, 0.6f};

    using Pixels = std::vector<Uint32>;
    auto grab = [&] {
        draw();
        Pixels p;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x) p.push_back(target.rgb(x, y));
        return p;
    };
    // The most any channel of any pixel is off, and how many pixels are off by more than a little.
    auto compare = [](const Pixels& a, const Pixels& b, int& worst, int& off) {
        worst = off = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            int d = 0;
            for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
            worst = std::max(worst, d);
            off += d > 3;
        }
    };
    sdl::LabelDrawer& labels = renderer->labels();
    const Pixels glyphs = grab();   // not prepared: drawn glyph by glyph
    EXPECT_EQ(labels.bakes(), 0);

    labels.beginPlanning();
    labels.prepare(*label, 1, true);
    grab();
    const Pixels baked = grab();
    EXPECT_EQ(labels.bakes(), 1);
    EXPECT_GE(labels.bakedDraws(), 1);
    int worst = 0, off = 0;
    compare(glyphs, baked, worst, off);
    EXPECT_LE(off, 40) << "worst channel difference " << worst;   // a shadow edge may land a pixel over

    // A new text is drawn from glyphs at once, then baked again; a fade is never baked.
    label->text = "Score 1042";
    const Pixels changedGlyphs = grab();
    const int drawsFromBake = labels.bakedDraws();
    const Pixels changedBaked = grab();
    EXPECT_EQ(labels.bakes(), 2);
    EXPECT_EQ(labels.bakedDraws(), drawsFromBake + 1);
    compare(changedGlyphs, changedBaked, worst, off);
    EXPECT_LE(off, 40) << "worst channel difference " << worst;
    for (float a : {0.9f, 0.8f, 0.7f}) {
        label->color.a = a;
        grab();
    }
    EXPECT_EQ(labels.bakes(), 2);

    // A text that outgrows the room made for it stays on its glyphs, and still shows.
    label->color.a = 1;
    label->text = "Score 1234567890 1234567890";
    grab();
    const Pixels longText = grab();
    EXPECT_EQ(labels.bakes(), 2);
    int lit = 0;
    for (Uint32 p : longText) lit += near(p, 0xFFCC33, 30);
    EXPECT_GT(lit, 200);
}

TEST_F(Drawing, AfterTheWindowChangesSizeTheSceneIsMadeReadyAgainAtItsNewSizes) {
    addCamera(kGrey);
    sprite(svg("square", 216, 216, kWhiteSquare), {0, 0, 0});
    label(addCanvas(), "Best 42", 108, {900, 300, 0});

    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    sdl::SdlAudioOutput audio;
    sdl::Prewarm prewarm(renderer->sprites(), renderer->labels(), audio, target.viewport);
    auto makeReady = [&](sdl::Prewarm::Scope scope) {
        prewarm.plan(*world, scope);
        for (int i = 0; i < 100 && prewarm.step(1); ++i) {}
        EXPECT_EQ(prewarm.pending(), 0u);
    };
    sdl::LabelDrawer& labels = renderer->labels();
    makeReady(sdl::Prewarm::Scope::Everything);
    const int rasterised = renderer->sprites().rasterised();
    draw();
    draw();
    EXPECT_EQ(labels.bakes(), 1);
    EXPECT_EQ(renderer->sprites().rasterised(), rasterised) << "the sprite was ready before its frame";

    // Twice the pixels a unit: the sprite is rasterised again ahead of its frame, and the label
    // is laid out and baked at its new size, where without a new plan it would stay on glyphs.
    target.viewport.resize(540, 960, 540, 960);
    makeReady(sdl::Prewarm::Scope::Sizes);
    const int again = renderer->sprites().rasterised();
    EXPECT_GT(again, rasterised);
    const int bakedDraws = labels.bakedDraws();
    draw();
    draw();
    draw();
    EXPECT_EQ(labels.bakes(), 2);
    EXPECT_GE(labels.bakedDraws(), bakedDraws + 2);
    EXPECT_EQ(renderer->sprites().rasterised(), again);
}
