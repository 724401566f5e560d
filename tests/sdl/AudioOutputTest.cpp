// Sound on SDL_mixer's channels, on SDL's dummy driver (no sound card needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
