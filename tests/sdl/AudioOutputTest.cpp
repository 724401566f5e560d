// Sound on SDL_mixer's channels, on SDL's dummy driver (no sound card needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/AudioLength.h"
#include "engine/log/LogCapture.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace {

class AudioOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
    eng::AudioClipAsset clip(const char* name) {
        eng::AudioClipAsset c;
        c.name = name;
        c.path = (std::filesystem::path(SKYVOLT_SOURCE_DIR) / "content/audio" / (std::string(name) + ".ogg")).string();
        std::string why;
        c.length = eng::AudioLength::read(c.path, why).value_or(0);
        return c;
    }
};

TEST_F(AudioOutput, SourcesPlayTogetherOnChannelsOfTheirOwn) {
    sdl::SdlAudioOutput out;
    ASSERT_TRUE(out.open());
    eng::AudioClipAsset loop = clip("footsteps_loop"), music = clip("music_play_1");
    // More looping sources than the mixer starts with channels: it makes room.
    for (int id = 1; id <= 20; ++id) out.start(id, id % 2 ? loop : music, 0.5f, true);
    for (int id = 1; id <= 20; ++id) EXPECT_TRUE(out.isPlaying(id)) << id;
    out.stop(3);
    EXPECT_FALSE(out.isPlaying(3));
    EXPECT_TRUE(out.isPlaying(4));
    // Starting a playing source again restarts it on its own channel; the others go on.
    out.start(4, loop, 1, true);
    EXPECT_TRUE(out.isPlaying(4));
    EXPECT_TRUE(out.isPlaying(5));
    out.setMuted(true);
    EXPECT_TRUE(out.isPlaying(5));   // muted, not stopped
    out.setMuted(false);
    out.stop(99);   // a source that never played: nothing happens
}

TEST_F(AudioOutput, DecodedLengthsMatchTheClipsAndBadFilesAreReported) {
    sdl::SdlAudioOutput out;
    ASSERT_TRUE(out.open());
    eng::AudioClipAsset jump = clip("jump_1");
    ASSERT_GT(jump.length, 0);
    EXPECT_NEAR(out.decodedLength(jump), jump.length, 0.01);

    eng::LogCapture log;
    eng::AudioClipAsset missing{"nothing", "/nonexistent/nothing.ogg", 1};
    out.start(1, missing, 1, false);
    out.start(1, missing, 1, false);
    EXPECT_FALSE(out.isPlaying(1));
    size_t errors = 0;
    for (const auto& line : log.lines()) errors += line.level == eng::LogLevel::Error;
    EXPECT_EQ(errors, 1u);   // once per file
    EXPECT_TRUE(log.contains("nothing.ogg"));
}

// Polls as the frame loop does until `done` holds (the decoder's thread is quick; a few seconds is
// a hang).
template <class Done>
bool PollUntil(sdl::SdlAudioOutput& out, Done done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        out.poll();
        SDL_Delay(1);
    }
    return done();
}

TEST_F(AudioOutput, MusicStartsOnceDecodedOffTheMainThreadAndAStopWhileWaitingHolds) {
    sdl::SdlAudioOutput out;
    ASSERT_TRUE(out.open());
    eng::AudioClipAsset music = clip("music_play_1"), other = clip("music_play_2");
    ASSERT_GE(music.length, sdl::SdlAudioOutput::kLongClipSeconds);
    out.start(1, music, 0.5f, true);
    EXPECT_TRUE(out.isPlaying(1));   // waiting counts as playing
    EXPECT_FALSE(out.ready(music));
    out.start(2, other, 0.5f, true);
    out.stop(2);                     // stopped before its clip came back: it must stay silent
    ASSERT_TRUE(PollUntil(out, [&] { return out.ready(music) && out.ready(other); }));
    EXPECT_TRUE(out.isPlaying(1));
    EXPECT_FALSE(out.isPlaying(2));
    EXPECT_NEAR(out.decodedLength(music), music.length, 0.01);
}

TEST_F(AudioOutput, AClipPlayedBeforeItsTurnSoundsAtOnceAndAFailedDecodeIsReportedOnce) {
    sdl::SdlAudioOutput out;
    ASSERT_TRUE(out.open());
    std::vector<eng::AudioClipAsset> clips;
    for (const char* name : {"jump_1", "jump_2", "jump_3", "land_1", "land_2", "land_3", "fall_1", "fall_2"})
        clips.push_back(clip(name));
    for (const auto& c : clips) out.prepare(c);
    out.start(1, clips.back(), 1, false);   // last in the queue, wanted now: no frame later
    EXPECT_TRUE(out.ready(clips.back()));
    EXPECT_TRUE(out.isPlaying(1));
    ASSERT_TRUE(PollUntil(out, [&] {
        for (const auto& c : clips)
            if (!out.ready(c)) return false;
        return true;
    }));
    for (const auto& c : clips) EXPECT_NEAR(out.decodedLength(c), c.length, 0.01) << c.name;

    eng::LogCapture log;
    eng::AudioClipAsset missing{"nothing", "/nonexistent/nothing.ogg", 1};
    out.prepare(missing);
    ASSERT_TRUE(PollUntil(out, [&] { return out.ready(missing); }));
    out.start(2, missing, 1, false);
    EXPECT_FALSE(out.isPlaying(2));
    size_t errors = 0;
    for (const auto& line : log.lines()) errors += line.level == eng::LogLevel::Error;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(log.contains("\"nothing\""));
}

}  // namespace

TEST_F(AudioOutput, AHeldDecoderTakesNothingUntilLetGoButAClipWantedNowStillSounds) {
    sdl::SdlAudioOutput out;
    ASSERT_TRUE(out.open());
    eng::AudioClipAsset queued = clip("land_1"), wanted = clip("jump_1");
    out.holdDecoding(true);
    out.prepare(queued);
    out.prepare(wanted);
    // Held, the thread leaves both in the queue however many frames go by.
    for (int i = 0; i < 100; ++i) {
        out.poll();
        SDL_Delay(1);
    }
    EXPECT_FALSE(out.ready(queued));
    out.start(1, wanted, 1, false);
    EXPECT_TRUE(out.ready(wanted));
    EXPECT_TRUE(out.isPlaying(1));
    EXPECT_FALSE(out.ready(queued));
    out.holdDecoding(false);
    ASSERT_TRUE(PollUntil(out, [&] { return out.ready(queued); }));
    EXPECT_NEAR(out.decodedLength(queued), queued.length, 0.01);
}
