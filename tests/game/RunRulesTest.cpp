// Rules of the run checked on small worlds: the score's rounding, the scenery's distances, followers.
#include <gtest/gtest.h>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/MyFollower.h"
#include "game/core/ParallaxBG.h"
#include "game/core/PartController.h"
#include "tests/support/FrameFixture.h"

using namespace eng;

namespace {

class RunRulesTest : public test_support::FrameFixture {
protected:
    void SetUp() override {
        registerEngineTypes();
        game::registerGameTypes();
        camera = world.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
    }
    eng::World& framedWorld() override { return world; }
    LogCapture log;   // the bare game managers here hold no themes, which is reported
    World world;
    GameObject* camera = nullptr;
};

TEST_F(RunRulesTest, LabelRoundsHalvesUpWhileTheStoreRoundsHalvesToEven) {
    world.prefs().setString("CurrentSelectedBG", "1");
    GameObject* player = world.createObject("Player");
    player->setTag("Player");
    GameObject* label = world.createObject("Score");
    auto* text = label->addComponent<Text>();
    text->text = "best: -";
    world.beginBatch();
    auto* gm = world.createObject("GameManager")->addComponent<GameManager>();
    gm->ScoreText = text;
    world.endBatch();
    frames(1);
    EXPECT_EQ(text->text, "best: -");   // standing still: the scene's own text stays

    struct Case {
        float height;
        const char* label;
        int stored;
    };
    // Each case climbs higher than the one before, as a run does.
    for (Case c : {Case{1.25f, "13", 12}, Case{1.35f, "14", 14}, Case{2.45f, "25", 24}}) {
        player->transform().setLocalPosition({0, c.height, 0});
        frames(1);
        EXPECT_EQ(text->text, c.label) << c.height;
        EXPECT_EQ(world.prefs().getInt("HighScore"), c.stored) << c.height;
    }
    // A fall never lowers the label, the run's score or the stored best.
    player->transform().setLocalPosition({0, 0.5f, 0});
    frames(1);
    EXPECT_EQ(text->text, "25");
    EXPECT_FLOAT_EQ(gm->prevScore, 24.5f);
    EXPECT_EQ(world.prefs().getInt("HighScore"), 24);
}

// A theme list shorter than the others is a content error, and the theme is not put on at all:
// no list is read past its end (found by the scene fuzz target with a Bg2 gone missing).
TEST_F(RunRulesTest, ThemeListsOfUnequalLengthsAreReportedAndLeftUnread) {
    static const SpriteAsset sky, ground;
    static const FontAsset digits;
    GameObject* bg = world.createObject("Background");
    auto* layer = bg->addComponent<SpriteRenderer>();
    world.beginBatch();
    auto* gm = world.createObject("GameManager")->addComponent<GameManager>();
    gm->Bg1 = {&sky, &sky};
    gm->Bg3 = {&ground, &ground};
    gm->SkyColor = {Color{}, Color{}};
    gm->FootColor = {Color{}, Color{}};
    gm->CountDownFonts = {&digits, &digits};
    gm->Sprite2 = layer;   // Bg2 is left empty
    world.endBatch();
    EXPECT_TRUE(log.contains("GameManager.Bg2: needs 2 entries, one per theme (as Bg1), has 0"));
    EXPECT_EQ(layer->sprite, nullptr);
}

TEST_F(RunRulesTest, ABestAboveTheRunIsLeftAlone) {
    world.prefs().setInt("HighScore", 500);
    GameObject* player = world.createObject("Player");
    player->setTag("Player");
    world.createObject("GameManager")->addComponent<GameManager>();
    frames(1);
    player->transform().setLocalPosition({0, 20, 0});
    frames(1);
    EXPECT_EQ(world.prefs().getInt("HighScore"), 500);
    player->transform().setLocalPosition({0, 50, 0});
    frames(1);
    EXPECT_EQ(world.prefs().getInt("HighScore"), 500);   // equal: written again with the same value
    player->transform().setLocalPosition({0, 50.2f, 0});
    frames(1);
    EXPECT_EQ(world.prefs().getInt("HighScore"), 502);
}

TEST_F(RunRulesTest, BackgroundLayersSinkByTheirPlaceAmongTheirSiblings) {
    GameObject* bg = world.createObject("Background");
    GameObject* layers[3];
    for (int i = 0; i < 3; ++i) {
        layers[i] = world.createObject("L" + std::to_string(i), bg);
        layers[i]->transform().setLocalPosition({0.3f, 0, 5});
        layers[i]->addComponent<ParallaxBG>();
    }
    camera->transform().setLocalPosition({0, 1000, -10});
    frames(1);
    EXPECT_FLOAT_EQ(layers[0]->transform().position().y, 1000);
    EXPECT_NEAR(layers[1]->transform().position().y, 995.5f, 1e-3);
    EXPECT_NEAR(layers[2]->transform().position().y, 991.0f, 1e-3);   // 9 units below
    EXPECT_FLOAT_EQ(layers[2]->transform().position().x, 0.3f);       // x and z kept
    EXPECT_FLOAT_EQ(layers[2]->transform().position().z, 5);
}

TEST_F(RunRulesTest, APartMovesUpOnceTheCameraIsFarEnoughAboveIt) {
    camera->transform().setLocalPosition({0, 19, -10});
    GameObject* far = world.createObject("Far");   // 19 below, 10 in depth: 21.5 away
    far->addComponent<PartController>();
    GameObject* near = world.createObject("Near");
    near->transform().setLocalPosition({0, 4, 0});   // 15 below: 18 away
    near->addComponent<PartController>();
    frames(1);
    EXPECT_FLOAT_EQ(far->transform().position().y, 40.2f);
    EXPECT_FLOAT_EQ(near->transform().position().y, 4);
    frames(5);
    EXPECT_FLOAT_EQ(far->transform().position().y, 40.2f);   // one move, then above the camera
}

TEST_F(RunRulesTest, AFollowerSharesItsVisibilityAndPositionWithItsTarget) {
    GameObject* target = world.createObject("Target");
    target->setActive(false);
    world.beginBatch();
    GameObject* leader = world.createObject("Leader");
    leader->transform().setLocalPosition({1, 2, 0});
    leader->addComponent<MyFollower>()->TargetObj = target;
    world.endBatch();
    EXPECT_TRUE(target->activeSelf());
    frames(1);
    EXPECT_EQ(target->transform().position(), (Vec3{1, 2, 0}));
    leader->setActive(false);
    EXPECT_FALSE(target->activeSelf());
}

}  // namespace
