// Key-frame animation: tracks on the object and its descendants, events by name, looping, speed.
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::Recorder;
using testing_world::WorldTest;

namespace {

class AnimationTest : public WorldTest {
protected:
    AnimationClipAsset clip;
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    Animator* anim = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        clip.name = "test";
        clip.length = 1.0f;
        clip.tracks = {{"", AnimProperty::PosY, {{0, 0}, {1, 10}}, {}}, {"Arm", AnimProperty::Active, {{0, 1}, {0.5f, 0}}, {}}};
        clip.events = {{0.25f, "Ping", false, 0, ""}, {0.75f, "PingWith", true, 7, ""}};
        world.beginBatch();
        root = world.createObject("Root");
        child = world.createObject("Arm", root);
        recorder(root, "root");
        anim = root->addComponent<Animator>();
        anim->clip = &clip;
        world.endBatch();
    }
};

TEST_F(AnimationTest, TracksInterpolateAndStepAndEventsCallByName) {
    frames(30);   // 0.5 s
    EXPECT_NEAR(root->transform().localPosition().y, 5.0f, 0.01f);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(root->getComponent<Recorder>()->pings, 1);
    frames(60);
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 10.0f);   // holds the last frame
    EXPECT_FALSE(anim->playing());
    auto events = of("root");
    EXPECT_NE(std::find(events.begin(), events.end(), "PingWith 7"), events.end());
}

TEST_F(AnimationTest, EnablingRestartsAndSpeedScalesAndLoopsRepeatEvents) {
    clip.loop = true;
    anim->speed = 2;
    frames(60);   // two loops at double speed
    EXPECT_EQ(root->getComponent<Recorder>()->pings, 2);
    anim->setEnabled(false);
    anim->setEnabled(true);
    EXPECT_EQ(anim->playhead(), 0);
    world.time().setTimeScale(0);
    frames(30);
    EXPECT_EQ(anim->playhead(), 0);   // game time stands still
}

// A step much longer than the loop wraps in one go: the part loop at each end plays its events,
// and the whole loops in between play theirs once, however many there are.
TEST_F(AnimationTest, AStepOfManyLoopsEndsAndPlaysTheWholeLoopsEventsOnce) {
    struct Case {
        const char* name;
        float length;
        float timeScale;
        float speed;
        bool events;   // the 1 s clip's Ping at 0.25
    };
    const Case cases[] = {
        {"three and a half loops", 1.0f, 210.0f, 1, true},   // 0..1, the two whole loops once, 0..0.5
        {"a billion-fold time scale", 1.0f, 1e9f, 1, true},
        {"a speed that overflows the step", 1.0f, 1e30f, 1e30f, true},
        {"a clip shorter than any step", 1e-20f, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clip.length = c.length;
        clip.loop = true;
        if (!c.events) clip.events.clear();
        anim->speed = c.speed;
        root->getComponent<Recorder>()->pings = 0;
        anim->restart();
        world.time().setTimeScale(c.timeScale);
        frames(1);
        // The first loop's Ping, the whole loops' once, and the last part loop's if it got that far.
        const int pings = c.events ? 2 + (anim->playhead() >= 0.25f ? 1 : 0) : 0;
        EXPECT_EQ(root->getComponent<Recorder>()->pings, pings);
        EXPECT_GE(anim->playhead(), 0.0f);
        EXPECT_LT(anim->playhead(), c.length);
        EXPECT_TRUE(anim->playing());
        world.time().setTimeScale(1);
    }
}

// A sprite track draws through the first sprite renderer of its object; once that one is freed,
// through the one that is first then.
TEST_F(AnimationTest, ASpriteTrackFollowsTheFirstSpriteRendererOfItsObject) {
    SpriteAsset open, shut;
    clip.loop = true;
    clip.events.clear();
    clip.tracks = {{"Arm", AnimProperty::Sprite, {{0, 0}, {0.5f, 1}}, {&open, &shut}}};
    auto* first = child->addComponent<SpriteRenderer>();
    auto* second = child->addComponent<SpriteRenderer>();
    anim->restart();
    frames(1);
    EXPECT_EQ(first->sprite, &open);
    EXPECT_EQ(second->sprite, nullptr);
    world.destroy(first);
    frames(1);   // freed at the end of this frame
    frames(30);
    EXPECT_EQ(second->sprite, &shut);
    auto* third = child->addComponent<SpriteRenderer>();
    frames(30);
    EXPECT_EQ(second->sprite, &open);
    EXPECT_EQ(third->sprite, nullptr);   // not the first
}

}  // namespace
