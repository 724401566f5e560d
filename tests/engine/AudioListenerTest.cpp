// The audio listener: the scene is heard while one is enabled, silent once none is.
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/log/LogCapture.h"
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::WorldTest;

namespace {

class MuteRecorder : public AudioOutput {
public:
    // One entry for each call, so a needless repeat shows up as well as a wrong value.
    std::vector<bool> mutes;
    void start(int, const AudioClipAsset&, float, bool) override {}
    void setVolume(int, float) override {}
    void stop(int) override {}
    void setMuted(bool muted) override { mutes.push_back(muted); }
};

class AudioListenerTest : public WorldTest {
protected:
    MuteRecorder out;
    void SetUp() override {
        WorldTest::SetUp();
        world.setAudioOutput(&out);
    }
    void TearDown() override {
        // The output is a member of this fixture and is destroyed before the base class's members,
        // so the world lets go of it first.
        world.setAudioOutput(nullptr);
        WorldTest::TearDown();
    }
};

TEST_F(AudioListenerTest, DisablingMutesAndEnablingUnmutes) {
    GameObject* cam = world.createObject("Main Camera");
    auto* ears = cam->addComponent<AudioListener>();
    ears->setEnabled(false);
    ears->setEnabled(true);
    cam->setActive(false);
    cam->setActive(true);
    world.destroy(cam);
    frames(1);
    // In order: added, disabled, enabled, object hidden, object shown, and destroyed at the end of
    // the frame.
    EXPECT_EQ(out.mutes, (std::vector<bool>{false, true, false, true, false, true}));
}

TEST_F(AudioListenerTest, WhileAnotherListensNothingIsMutedAndTheSecondIsReported) {
    auto* first = world.createObject("First")->addComponent<AudioListener>();
    LogCapture log;
    auto* second = world.createObject("Second")->addComponent<AudioListener>();
    EXPECT_TRUE(log.contains("AudioListener on /Second: another audio listener is already enabled"));
    // Drops the unmute that came with the first listener, leaving only what the disabling below
    // causes.
    out.mutes.clear();
    first->setEnabled(false);
    EXPECT_TRUE(out.mutes.empty());
    second->setEnabled(false);
    // Now none is left enabled, so the mute comes from the last listener to go.
    EXPECT_EQ(out.mutes, (std::vector<bool>{true}));
}

}  // namespace
