// Sound and haptics as the trace shows them: variants in turn, pulses, the two switches, overlaps.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/headless/BinaryRun.h"

namespace {

using binary_run::Result;
using binary_run::Scratch;

std::string content() { return std::string(SKYVOLT_SOURCE_DIR) + "/content"; }

std::vector<std::string> events(const Result& r, const std::string& kind, const std::string& key) {
    std::vector<std::string> out;
    for (const auto& e : r.events)
        if (e.value("event", "") == kind) out.push_back(e.value(key, ""));
    return out;
}

Result play(Scratch& s, int sound, int haptics, const std::string& body) {
    std::string script = s.write("s.svs", "offline\npref CurrentSelectedBG text 1\npref SoundPref int " +
                                              std::to_string(sound) + "\npref HapticPref int " +
                                              std::to_string(haptics) + "\nload 3.GamePlay\nframes 2\n" + body);
    return s.run({"--headless", "--content", content(), "--script", script});
}

std::vector<std::string> effects(const Result& r) {
    std::vector<std::string> out;
    for (const auto& e : r.events)
        if (e.value("event", "") == "sound" && !e.value("loop", false) && e.value("clip", "") != "count_tick")
            out.push_back(e.value("clip", ""));
    return out;
}

TEST(SoundTrace, VariantsPlayInTurnAndWrap) {
    Scratch s;
    Result r = play(s, 1, 1,
                    "call GamePlaySoundManager.OnHighScore\nframes 70\ncall GamePlaySoundManager.OnHighScore\nframes 70\n"
                    "call GamePlaySoundManager.OnSquirrelHit\nframes 20\ncall GamePlaySoundManager.OnSquirrelHit\nframes 20\n"
                    "call GamePlaySoundManager.OnSquirrelHit\nframes 20\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(effects(r), (std::vector<std::string>{"highscore_1", "highscore_2", "squirrel_hit_1", "squirrel_hit_2",
                                                    "squirrel_hit_1"}));
    // Each hit pulses "selection", each high-score step "rigid".
    EXPECT_EQ(events(r, "haptic", "preset"),
              (std::vector<std::string>{"rigid", "rigid", "selection", "selection", "selection"}));
}

TEST(SoundTrace, SwitchesAreReadOnEveryUse) {
    Scratch s;
    // Sound off, haptics on: pulses still fire, nothing sounds.
    Result quiet = play(s, 0, 1, "call GamePlaySoundManager.OnBirdHit\ncall GamePlaySoundManager.OnSqBoost\nframes 2\n");
    ASSERT_EQ(quiet.status, 0) << quiet.out;
    EXPECT_TRUE(effects(quiet).empty());
    EXPECT_EQ(events(quiet, "haptic", "preset"), (std::vector<std::string>{"selection", "medium"}));
    // Haptics off: every effect still sounds, no pulse.
    Result still = play(s, 1, 0, "call GamePlaySoundManager.OnBirdHit\nframes 30\ncall GamePlaySoundManager.OnFailEnable\nframes 2\n");
    ASSERT_EQ(still.status, 0) << still.out;
    EXPECT_EQ(effects(still), (std::vector<std::string>{"bird_hit_1", "fail_pop"}));
    EXPECT_TRUE(events(still, "haptic", "preset").empty());
    // Losing the shield: a rigid pulse and no sound.
    Result lost = play(s, 1, 1, "call GamePlaySoundManager.OnDestroyShield\nframes 2\n");
    EXPECT_TRUE(effects(lost).empty());
    EXPECT_EQ(events(lost, "haptic", "preset"), (std::vector<std::string>{"rigid"}));
}

// The shield's feedback follows the shield alone: pausing and going on keeps the shield without
// gaining it again, and a fall that takes it gives the "lost" pulse as any other loss does.
TEST(SoundTrace, ShieldFeedbackComesOncePerGainAndOncePerLoss) {
    Scratch s;
    Result r = play(s, 1, 1,
                    "set ObstacleGenerator.enabled false\nuntil GameManager.CanJump == true max 400\n"
                    "set PlayerCollider.IsShilded true\nframes 2\n"
                    "button OnPause\nframes 1\nbutton Continue\nuntil GameManager.IsGameStarted == true max 400\n"
                    "frames 2\nexpect PlayerCollider.IsShilded == true\nexpect /Player/Ninja/Shield.activeSelf == true\n"
                    "call PlayerController.FallDownPlayer\nframes 3\nexpect /Player/Ninja/Shield.activeSelf == false\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> heard = effects(r);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "shield_collect"), 1);
    // Gained (light), the pause and continue buttons (rigid each), lost in the fall (rigid).
    EXPECT_EQ(events(r, "haptic", "preset"), (std::vector<std::string>{"light", "rigid", "rigid", "rigid"}));
}

TEST(SoundTrace, OverlappingEffectsBothPlayAndTheSpareSourceGoesWhenItsClipEnds) {
    Scratch s;
    Result r = play(s, 1, 1,
                    // Once the first count-down tick is over, the manager's own source is free for the first hit.
                    "seconds 0.25\ncall GamePlaySoundManager.OnBombHit\ncall GamePlaySoundManager.OnRoofHit\n"
                    "expect GamePlaySoundManager.selfAudioSource.clip == bomb_hit_1\n"
                    "expect /SoundManager/OneShotAudio:AudioSource.clip == roof_hit_1\n"
                    // roof_hit_1 lasts 0.50 s: its spare source goes then, while the bomb plays on (the next
                    // count-down tick may have taken a spare source of its own by then).
                    "seconds 0.45\nexpect /SoundManager/OneShotAudio:AudioSource.clip == roof_hit_1\n"
                    "seconds 0.1\nexpect /SoundManager/OneShotAudio:AudioSource.clip != roof_hit_1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(effects(r), (std::vector<std::string>{"bomb_hit_1", "roof_hit_1"}));
}

}  // namespace
