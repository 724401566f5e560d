// Key-frame animation: tracks on the object and its descendants, events by name, looping, speed.
#include "engine/anim/Animator.h"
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

}  // namespace
