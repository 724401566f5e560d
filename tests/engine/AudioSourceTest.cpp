// Audio sources: what reaches the sound output, and how long a source plays (in real time).
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/log/LogCapture.h"
#include "tests/engine/WorldFixture.h"

using namespace eng;
using testing_world::WorldTest;

namespace {

// Keeps every call the sources make, as text.
class RecordingOutput : public AudioOutput {
public:
    std::vector<std::string> calls;
    void start(int id, const AudioClipAsset& clip, float volume, bool loop) override {
        calls.push_back("start " + std::to_string(id) + " " + clip.name + " " + num(volume) + (loop ? " loop" : ""));
    }
    void setVolume(int id, float volume) override { calls.push_back("volume " + std::to_string(id) + " " + num(volume)); }
    void stop(int id) override { calls.push_back("stop " + std::to_string(id)); }
    void setMuted(bool muted) override { calls.push_back(muted ? "muted" : "unmuted"); }

    // %g drops trailing zeros and keeps six significant digits, so 0.45f reads 0.45 and 1.0f reads
    // 1. The expected texts below depend on that.
    static std::string num(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
};

class AudioSourceTest : public WorldTest {
protected:
    RecordingOutput out;
    // The last value is the length in seconds, which decides when a source that does not loop
    // ends.
    AudioClipAsset jump{"jump_1", "jump_1.ogg", 0.5f};
    AudioClipAsset music{"music_1", "music_1.ogg", 2.0f};

    void SetUp() override {
        WorldTest::SetUp();
        world.setAudioOutput(&out);
    }
    void TearDown() override {
        // The recorder dies with this fixture, before the base class's members, so it is detached
        // while the world can still be told.
        world.setAudioOutput(nullptr);
        WorldTest::TearDown();
    }
    // Play on awake is on by default. It is turned off here so that a start is recorded only when
    // a test calls play().
    AudioSource* source(const std::string& name = "Sound") {
        auto* s = world.createObject(name)->addComponent<AudioSource>();
        s->setPlayOnAwake(false);
        return s;
    }
    std::string id(const AudioSource* s) const { return std::to_string(s->id()); }
};

TEST_F(AudioSourceTest, EveryPlayStartsTheClipOnTheOutputUnderTheSourcesOwnId) {
    AudioSource* a = source("A");
    AudioSource* b = source("B");
    EXPECT_NE(a->id(), b->id());
    a->setClip(&jump);
    a->setVolume(0.45f);
    a->play();
    a->play();   // again from the start
    b->setClip(&music);
    b->setLoop(true);
    b->setVolume(0.6f);
    b->play();
    // The second play() of A gives another start with no stop in between. Volume and looping
    // travel with the start, so setting them beforehand adds no calls of their own.
    EXPECT_EQ(out.calls, (std::vector<std::string>{"start " + id(a) + " jump_1 0.45", "start " + id(a) + " jump_1 0.45",
                                                   "start " + id(b) + " music_1 0.6 loop"}));
}

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthInRealTimeWhateverTheTimeScale) {
    // A scale of 0 is the hardest case: game time stands still, yet the source still has to end on
    // time.
    for (float scale : {1.0f, 0.5f, 0.15f, 0.0f}) {
        AudioSource* s = source();
        s->setClip(&jump);   // 0.5 s: 30 frames
        world.time().setTimeScale(scale);
        s->play();
        // At 60 frames a second, 29 frames are about 0.483 s, just short of the clip's 0.5 s; the
        // thirtieth reaches it.
        frames(29);
        EXPECT_TRUE(s->isPlaying()) << "time scale " << scale;
        frames(1);
        EXPECT_FALSE(s->isPlaying()) << "time scale " << scale;
        world.destroy(&s->gameObject());
    }
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
    AudioSource* s = source();
    s->setClip(&jump);
    s->setLoop(true);
    s->play();
    // 300 frames are 5 s, ten times the clip's length.
    frames(300);
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(out.calls.back(), "stop " + id(s));
}

TEST_F(AudioSourceTest, DisablingDestroyingOrANewClipStopsTheSound) {
    AudioSource* s = source("Disabled");
    s->setClip(&music);
    s->play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(out.calls.back(), "stop " + id(s));

    AudioSource* hidden = source("Hidden");
    hidden->setClip(&music);
    hidden->play();
    // Hides the object and leaves the component's own enabled flag alone; the sound has to stop
    // all the same.
    hidden->gameObject().setActive(false);
    EXPECT_EQ(out.calls.back(), "stop " + id(hidden));

    AudioSource* gone = source("Gone");
    gone->setClip(&music);
    gone->setLoop(true);
    gone->play();
    // Kept as text now, because the source is gone by the time the last check needs its id.
    std::string goneId = id(gone);
    world.destroy(&gone->gameObject());
    EXPECT_NE(out.calls.back(), "stop " + goneId);   // removal takes effect at the end of the frame
    frames(1);
    EXPECT_EQ(out.calls.back(), "stop " + goneId);

    AudioSource* swapped = source("Swapped");
    swapped->setClip(&music);
    swapped->play();
    // The old sound stops and the new clip does not start by itself; it would take another play().
    swapped->setClip(&jump);
    EXPECT_FALSE(swapped->isPlaying());
    EXPECT_EQ(out.calls.back(), "stop " + id(swapped));
}

TEST_F(AudioSourceTest, AOneShotThatRanOutIsNotStoppedAgain) {
    AudioSource* s = source();
    s->setClip(&jump);
    s->play();
    // 40 frames outlast the 30 that the clip needs, so the source has ended by itself. Clearing
    // the calls then leaves only what stop() and the removal would send, which must be nothing.
    frames(40);
    out.calls.clear();
    s->stop();
    world.destroy(&s->gameObject());
    frames(1);
    EXPECT_TRUE(out.calls.empty());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheOutputWhilePlayingOnlyWhenTheyChange) {
    AudioSource* s = source();
    s->setClip(&music);
    s->setLoop(true);
    s->setVolume(0.7f);   // not playing: nothing to tell
    EXPECT_TRUE(out.calls.empty());
    s->play();
    s->setVolume(0.7f);
    s->setVolume(0);
    s->setVolume(0);      // the footstep loop sets its volume every frame
    s->setVolume(0.6f);
    s->setMute(true);
    s->setVolume(0.3f);   // muted: still silent
    s->setMute(false);
    s->setVolume(1.5f);   // kept within 0..1
    EXPECT_EQ(s->volume(), 1.0f);
    std::string i = id(s);
    // The repeated 0.7 and the repeated 0 match what the output already has, so they send nothing.
    // Muting sends 0, the 0.3 set meanwhile is held back until unmuting sends it, and 1.5 arrives
    // as 1.
    EXPECT_EQ(out.calls, (std::vector<std::string>{"start " + i + " music_1 0.7 loop", "volume " + i + " 0",
                                                   "volume " + i + " 0.6", "volume " + i + " 0", "volume " + i + " 0.3",
                                                   "volume " + i + " 1"}));
}

TEST_F(AudioSourceTest, FieldsWrittenByNameAreHeardOnTheNextFrame) {
    AudioSource* s = source();
    s->setClip(&music);
    s->setLoop(true);
    s->play();
    // Writing through the address bypasses setVolume() and setMute(), so the change can only be
    // noticed while a frame runs. The casts have to match the fields' types, float and bool.
    const ComponentType* type = TypeRegistry::instance().find<AudioSource>();
    *static_cast<float*>(type->field("volume")->address(s)) = 0.25f;
    frames(1);
    EXPECT_EQ(out.calls.back(), "volume " + id(s) + " 0.25");
    *static_cast<bool*>(type->field("mute")->address(s)) = true;
    frames(1);
    // Muting one source reaches the output as volume 0 under its id. It does not go through
    // setMuted(), which takes no id and so concerns the whole output.
    EXPECT_EQ(out.calls.back(), "volume " + id(s) + " 0");
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsShown) {
    GameObject* o = world.createObject("Music");
    // Hidden before the source is added, so the clip and loop flag are in place when it is first
    // shown.
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->setClip(&music);
    s->setLoop(true);
    EXPECT_TRUE(s->playOnAwake());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    o->setActive(false);
    o->setActive(true);
    std::string i = id(s);
    // The volume of 1 is the default, as none was set. Showing the object again gives a full new
    // start.
    EXPECT_EQ(out.calls, (std::vector<std::string>{"start " + i + " music_1 1 loop", "stop " + i,
                                                   "start " + i + " music_1 1 loop"}));
    // A new source with no clip yet (as code adds one before giving it a clip) stays quiet.
    LogCapture log;
    world.createObject("Fresh")->addComponent<AudioSource>();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipOrOnADisabledSourceIsReported) {
    LogCapture log;
    AudioSource* s = source("NoClip");
    s->play();
    // The report gives the object's path, which is why each source here has its own name.
    EXPECT_TRUE(log.contains("AudioSource on /NoClip: play() without a clip"));
    AudioSource* off = source("Off");
    off->setClip(&jump);
    off->setEnabled(false);
    off->play();
    EXPECT_TRUE(log.contains("AudioSource on /Off: cannot play a disabled source (clip jump_1)"));
    EXPECT_TRUE(out.calls.empty());
    EXPECT_FALSE(off->isPlaying());
}

TEST_F(AudioSourceTest, ACopyIsASourceOfItsOwn) {
    GameObject* proto = world.createPrototype("OneShot");
    auto* s = proto->addComponent<AudioSource>();
    s->setClip(&jump);
    s->setVolume(0.6f);
    s->setPlayOnAwake(false);
    GameObject* a = world.instantiate(proto);
    GameObject* b = world.instantiate(proto);
    auto* sa = a->getComponent<AudioSource>();
    auto* sb = b->getComponent<AudioSource>();
    // The output tells sounds apart by id alone, so a copied id would let one copy's stop()
    // silence the other.
    EXPECT_NE(sa->id(), sb->id());
    EXPECT_EQ(sb->clip(), &jump);
    EXPECT_FLOAT_EQ(sb->volume(), 0.6f);
    sa->play();
    sb->play();
    // Just these two starts also show that the switched-off play on awake was copied: otherwise
    // both copies would have started when they were made.
    EXPECT_EQ(out.calls, (std::vector<std::string>{"start " + id(sa) + " jump_1 0.6", "start " + id(sb) + " jump_1 0.6"}));
}

}  // namespace
