// Bad script lines: a line that is not a command is refused before anything runs (exit 2, the
// file and the line named); a command that cannot be carried out fails its line (exit 1); and
// the lines that push the game to its edges run to their end.
#include <string>

#include "tests/attacks/AttackRun.h"

namespace {

using attacks::Outcome;
using binary_run::Scratch;

// Feeds the game one script per row and checks how the launch ends. The test writes the row's text
// to run.svs in a scratch folder, launches the game headless on the shipped content with the row's
// scene, and compares the outcome and message with the row. Nothing here changes the content, so
// the source folder is used directly without a copy. The table moves from scripts refused at the
// start, through commands that fail when they are carried out, to extreme ones that must run to
// their end.
const std::string kContent = SKYVOLT_SOURCE_DIR "/content";

// A script and the ending it must have.
struct ScriptRow {
    const char* name;
    // The scene matters to the result: "call PlayerController.FallDownPlayer" fails in Empty
    // because no live PlayerController is there.
    const char* scene;
    // A std::string and not a plain pointer, because some scripts are generated and one holds NUL
    // bytes. That one gives its length, 13; without it the text would end after "frames 1" and its
    // line break, and the bad line would be lost.
    std::string script;
    Outcome outcome;
    // For a refused line this can include the file and line, as in "run.svs:2:", where lines count
    // from 1.
    std::string fragment;
};

// Keeps GoogleTest's reports to the row's name; some scripts are 100000 characters or longer.
void PrintTo(const ScriptRow& row, std::ostream* os) { *os << row.name; }

// Several rows sit on either side of a limit. A time scale of 3e38 fails, while 1e9 is exactly the
// largest allowed and must run. The limits on length agree with each other: ten days are 864000
// seconds, and at 60 frames a second that is 51840000 frames. In the second group, loading a scene
// that does not exist is still expected as Refused, not Fails.
const ScriptRow kRows[] = {
    // Refused before the first frame.
    {"UnknownCommand", "Empty", "frames 1\njump\n", Outcome::Refused, "run.svs:2: unknown command \"jump\""},
    {"FramesNotANumber", "Empty", "frames ten\n", Outcome::Refused, "run.svs:1: frames: expected a whole number"},
    {"FramesNegative", "Empty", "frames -3\n", Outcome::Refused, "frames: expected a whole number"},
    {"FramesForEver", "Empty", "frames 9223372036854775807\n", Outcome::Refused,
     "frames: at most 51840000 frames (ten days of game time)"},
    {"FramesPastLong", "Empty", "frames 99999999999999999999999999\n", Outcome::Refused, "frames: at most 51840000"},
    {"SecondsForEver", "Empty", "seconds 1e7\n", Outcome::Refused, "seconds: at most 864000 seconds"},
    {"SecondsNotANumber", "Empty", "seconds nan\n", Outcome::Refused, "seconds: expected a number of seconds"},
    {"SecondsInfinite", "Empty", "seconds inf\n", Outcome::Refused, "seconds: expected a number of seconds"},
    {"UntilForEver", "Empty", "until frame == -1 max 9223372036854775807\n", Outcome::Refused,
     "until: max: at most 51840000 frames"},
    {"UntilMaxZero", "Empty", "until frame == 3 max 0\n", Outcome::Refused, "until: max needs at least 1 frame"},
    {"UntilBadOperator", "Empty", "until frame =< 3\n", Outcome::Refused, "expected one of == != < <= > >="},
    {"UntilNoValue", "Empty", "until frame\n", Outcome::Refused, "until: expected REF OP VALUE"},
    {"UnknownType", "Empty", "print Nobody.field\n", Outcome::Refused, "unknown component type \"Nobody\""},
    {"UnknownField", "Empty", "print GameManager.Nothing\n", Outcome::Refused, "GameManager has no registered field"},
    {"UnclosedQuote", "Empty", "print /\"Main Camera.x\n", Outcome::Refused, "a quote is not closed"},
    {"EmptyPathStep", "Empty", "print /A//B\n", Outcome::Refused, "bad object path"},
    {"PrefWithoutKind", "Empty", "pref HighScore float 2\n", Outcome::Refused, "pref: expected KEY int VALUE"},
    {"PrefPast32Bits", "Empty", "pref HighScore int 4294967296\n", Outcome::Refused, "pref: expected a whole number"},
    {"CallUnknownMethod", "Empty", "call PlayerController.Fly\n", Outcome::Refused, "has no method \"Fly\""},
    {"CallWithAStrayArgument", "Empty", "call PlayerController.FallDownPlayer now\n", Outcome::Refused,
     "takes no argument"},
    {"ButtonWithoutHandler", "Empty", "button\n", Outcome::Refused, "button: expected a handler's method name"},
    {"LoadWithoutScene", "Empty", "load\n", Outcome::Refused, "load: expected a scene's name"},
    {"ALineOfNulBytes", "Empty", std::string("frames 1\n\0\0\0\n", 13), Outcome::Refused, "run.svs:2: unknown command"},
    {"AVeryLongLine", "Empty", "frames " + std::string(100000, '9') + "\n", Outcome::Refused, "frames: at most 51840000"},
    // A command that cannot be carried out fails its line.
    {"SetTheTimeScalePastABillion", "3.GamePlay", "frames 10\nset time.scale 3e38\nframes 600\n", Outcome::Fails,
     "the time scale is at most 1000000000"},
    {"SetANegativeTimeScale", "Empty", "set time.scale -1\n", Outcome::Fails, "the time scale cannot be negative"},
    {"SetAZeroStep", "Empty", "set time.fixedDelta 0\n", Outcome::Fails, "the physics step must be longer than 0"},
    {"SetTextIntoAFloat", "3.GamePlay", "set PlayerController.UpwardSpeed fast\n", Outcome::Fails, "expected a number"},
    {"SetANameWithASlash", "Empty", "set /\"Main Camera\".name A/B\n", Outcome::Fails,
     "a name is a non-empty text without \"/\", got \"A/B\""},
    {"ExpectOnNothing", "Empty", "expect /Nowhere.x == 3\n", Outcome::Fails, "expected /Nowhere.x == 3; it is null"},
    {"ButtonNobodyHas", "3.GamePlay", "button Explode\n", Outcome::Fails, "Explode"},
    {"CallWithNobodyLive", "Empty", "call PlayerController.FallDownPlayer\n", Outcome::Fails, "no live PlayerController"},
    {"LoadASceneThatIsNotThere", "Empty", "load Nowhere\n", Outcome::Refused, "Nowhere"},
    {"UntilThatNeverHolds", "Empty", "until frame == -1 max 30\n", Outcome::Fails, "not met in 30 frames"},
    // The edges of the game, which must play on.
    {"ABillionfoldTimeScale", "3.GamePlay", "frames 10\nset time.scale 1e9\nframes 120\ntap\nset time.scale 1\nframes 300\n",
     Outcome::Runs, ""},
    {"AStepOfAMillionth", "3.GamePlay", "set time.fixedDelta 0.000001\nframes 120\n", Outcome::Runs, ""},
    {"AStepOf3e38", "3.GamePlay", "set time.fixedDelta 3e38\nframes 120\n", Outcome::Runs, ""},
    {"TimeStandingStill", "3.GamePlay", "set time.scale 0\nframes 300\ntap\nframes 5\n", Outcome::Runs, ""},
    {"AHugeClimbingSpeed", "3.GamePlay", "set PlayerController.UpwardSpeed 3e38\nframes 600\n", Outcome::Runs, ""},
    {"APlayerFarAway", "3.GamePlay", "frames 5\nset /Player.y 3e38\nframes 120\n", Outcome::Runs, ""},
    {"ATextOfAMegabyte", "3.GamePlay", "set GameManager.ScoreText.text " + std::string(1 << 20, 'x') + "\nframes 5\n",
     Outcome::Runs, ""},
    {"ALoadEveryFrame", "Empty",
     "load 3.GamePlay\nframes 1\nload 2.Home\nframes 1\nload 1.Loading\nframes 1\nload 3.GamePlay\nframes 1\n",
     Outcome::Runs, ""},
    {"TapsEveryFrame", "3.GamePlay", [] {
         // Built by a lambda that is called on the spot, giving 800 lines: 400 taps, each followed
         // by one frame, so that every frame has a new tap to handle.
         std::string s;
         for (int i = 0; i < 400; ++i) s += "tap\nframes 1\n";
         return s;
     }(),
     Outcome::Runs, ""},
    {"BackgroundAndBack", "3.GamePlay", "background\nframes 30\nforeground\nbackground\nforeground\nframes 30\n",
     Outcome::Runs, ""},
    {"OfflineAndOnline", "1.Loading", "offline\nframes 3\nonline\nframes 3\noffline\nframes 600\n", Outcome::Runs, ""},
};

class ScriptAttack : public ::testing::TestWithParam<ScriptRow> {
protected:
    // One for each row, so every run.svs is written into its row's own scratch.
    Scratch scratch;
};

TEST_P(ScriptAttack, EachLineEndsAsItsRowSays) {
    const ScriptRow& row = GetParam();
    // The name run.svs is part of what is tested, since expected messages quote it; renaming the
    // file means changing those fragments.
    const std::string script = scratch.write("run.svs", row.script);
    attacks::expectOutcome(
        scratch.run({"--headless", "--content", kContent, "--scene", row.scene, "--script", script}, attacks::kRowSeconds),
        row.outcome, row.fragment);
}

// Names each test after its row, so row names must be unique and hold letters, digits and
// underscores alone.
INSTANTIATE_TEST_SUITE_P(Rows, ScriptAttack, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
