// Bad command lines: each is refused before anything starts, with one line that names the option
// and what was wrong (exit 2); the good ones at their edges run. No window is ever opened here:
// every row that gets past the command line is headless.
#include <string>
#include <vector>

#include "tests/attacks/AttackRun.h"

namespace {

using attacks::Outcome;
using binary_run::Scratch;

// The macro is a string literal, joined to the folder name at compile time. This has to stay above
// the table: objects in one source file are initialised from top to bottom, and the rows copy this
// string.
const std::string kContent = SKYVOLT_SOURCE_DIR "/content";

struct LineRow {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> args;
    Outcome outcome;
    // For a refused row, text that the one error line has to contain; for a row that runs, text
    // looked for in the trace's warnings, where an empty string asks for nothing.
    std::string fragment;
};

// gtest finds this by argument lookup and prints the row's name in its messages, in place of a
// dump of the structure's bytes.
void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }

// Limits are tried from both sides where that is cheap: seed 4294967295 runs and 4294967296, one
// past 32 bits, is refused. The frame limit is 10 days x 86400 s x 60 = 51840000, so 51840001 is
// one too many; a count too big for 64 bits has to give the same message and not wrap round to a
// small number. A bad --config or --push address is no refusal: the game still runs to exit 0, and
// only a warning in the trace tells of it.
const LineRow kRows[] = {
    {"UnknownOption", {"--fly"}, Outcome::Refused, "unknown option --fly"},
    {"AStrayWord", {"--headless", "now"}, Outcome::Refused, "unexpected argument \"now\""},
    {"AnOptionTwice", {"--headless", "--frames", "1", "--frames", "2"}, Outcome::Refused, "--frames given twice"},
    {"AValueMissing", {"--headless", "--seed"}, Outcome::Refused, "--seed needs a value"},
    {"AnEmptyValue", {"--headless", "--scene="}, Outcome::Refused, "--scene needs a value"},
    {"AValueForAFlag", {"--headless=yes"}, Outcome::Refused, "--headless takes no value"},
    {"FramesForEver", {"--headless", "--frames", "9223372036854775807"}, Outcome::Refused,
     "--frames: at most 51840000 frames (ten days of game time)"},
    {"FramesPastLong", {"--headless", "--frames", "184467440737095516150"}, Outcome::Refused, "--frames: at most 51840000"},
    {"FramesOneTooMany", {"--headless", "--frames", "51840001"}, Outcome::Refused, "--frames: at most 51840000"},
    {"FramesNegative", {"--headless", "--frames", "-1"}, Outcome::Refused, "--frames: expected a whole number"},
    {"FramesInHex", {"--headless", "--frames", "0x10"}, Outcome::Refused, "--frames: expected a whole number"},
    {"FramesWithAScript", {"--headless", "--frames", "1", "--script", "x.svs"}, Outcome::Refused,
     "--frames cannot be combined with --script"},
    {"BenchFramesForEver", {"--bench-frames", "2147483647"}, Outcome::Refused, "--bench-frames: at most 51840000"},
    {"BenchFramesWithHeadless", {"--headless", "--bench-frames", "5"}, Outcome::Refused, "cannot be used with --headless"},
    {"SeedPast32Bits", {"--headless", "--seed", "4294967296"}, Outcome::Refused, "--seed: expected a whole number"},
    {"SeedNegative", {"--headless", "--seed", "-1"}, Outcome::Refused, "--seed: expected a whole number"},
    {"WindowOfNothing", {"--window", "0x0"}, Outcome::Refused, "--window: expected WIDTHxHEIGHT"},
    {"WindowTooLarge", {"--window", "100000x100000"}, Outcome::Refused, "--window: expected WIDTHxHEIGHT"},
    {"WindowWithHeadless", {"--headless", "--window", "540x960"}, Outcome::Refused, "cannot be used with --headless"},
    {"ScreenshotWithHeadless", {"--headless", "--screenshot", "x.png"}, Outcome::Refused, "cannot be used with --headless"},
    {"RealtimeWithoutHeadless", {"--realtime", "--frames", "1"}, Outcome::Refused, "--realtime needs --headless"},
    {"AnUnknownScene", {"--headless", "--content", kContent, "--scene", "4.Moon"}, Outcome::Refused, "4.Moon"},
    {"ASceneOutOfTheFolder", {"--headless", "--content", kContent, "--scene", "../../etc/passwd"}, Outcome::Refused,
     "bad scene name"},
    {"AConfigOfAnotherScheme", {"--headless", "--content", kContent, "--config", "ftp://example.com/c.json", "--frames", "30"},
     Outcome::Runs, "is not an http://, https:// or file:// address"},
    {"AConfigOnAnotherMachine",
     {"--headless", "--content", kContent, "--config", "file://elsewhere.example/etc/passwd", "--frames", "30"},
     Outcome::Runs, "\"file://elsewhere.example/etc/passwd\" is not a well-formed address"},
    {"AnAdsFileThatIsNotThere", {"--headless", "--content", kContent, "--ads", "/nowhere/ads.json"}, Outcome::Refused,
     "/nowhere/ads.json"},
    {"ABrokerOfAnotherScheme", {"--headless", "--content", kContent, "--push", "http://example.com", "--frames", "5"},
     Outcome::Runs, "push messaging"},
    // The edges that run.
    {"TheLongestSeed", {"--headless", "--content", kContent, "--seed", "4294967295", "--frames", "5"}, Outcome::Runs, ""},
    {"NoFrames", {"--headless", "--content", kContent, "--frames", "0"}, Outcome::Runs, ""},
    {"ValuesAfterAnEqualsSign", {"--headless", "--content=" + kContent, "--frames=5", "--seed=3"}, Outcome::Runs, ""},
    {"Help", {"--help"}, Outcome::Runs, ""},
    {"Version", {"--version"}, Outcome::Runs, ""},
};

class CommandLineAttack : public ::testing::TestWithParam<LineRow> {
protected:
    // gtest builds a new fixture for each row, so every run of the program gets a Scratch of its
    // own.
    Scratch scratch;
};

TEST_P(CommandLineAttack, EachLineIsRefusedWithItsOptionOrRuns) {
    const LineRow& row = GetParam();
    // Runs the real program with the row's arguments under the time limit. A hang, a crash or a
    // sanitizer report fails the row before its expected outcome is even looked at.
    attacks::expectOutcome(scratch.run(row.args, attacks::kRowSeconds), row.outcome, row.fragment);
}

// Makes one test for each row, named after it, so a single row can be picked with a gtest filter
// such as *UnknownOption.
INSTANTIATE_TEST_SUITE_P(Rows, CommandLineAttack, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
