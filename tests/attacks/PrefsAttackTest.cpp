// Broken prefs files, in every scene of the build: each row's folder is what a launch finds, and
// the launch must go on with every well-formed value it can keep, name what it left out, keep the
// bad file aside, and leave a file that the next launch reads without a word.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/attacks/AttackRun.h"

namespace {

namespace fs = std::filesystem;
using attacks::Outcome;
using binary_run::Result;
using binary_run::Scratch;

const std::string kContent = SKYVOLT_SOURCE_DIR "/content";
// Values the game does not touch in a minute of any scene: the shop's count of ads watched for
// background 3, the best score, and background 3 unlocked.
const std::string kGood = R"({"format": 1, "ints": {"MyAds3": 4, "HighScore": 12}, "strings": {"3IsUnlocked": "true"}})";

void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
std::string prefsWith(const std::string& ints, const std::string& strings) {
    return R"({"format": 1, "ints": {)" + ints + R"(}, "strings": {)" + strings + "}}";
}

struct PrefsRow {
    const char* name;
    std::function<void(const fs::path& folder)> put;   // makes what the prefs folder holds
    Outcome outcome;
    const char* warning;   // a fragment of the warning the launch gives ("" for none expected)
    // What the launch reads back: each of MyAds3, HighScore and 3IsUnlocked as in the good file,
    // or gone.
    bool keepsAds, keepsBest, keepsUnlock;
};

void PrintTo(const PrefsRow& row, std::ostream* os) { *os << row.name; }

auto file(const std::string& bytes) {
    return [bytes](const fs::path& folder) { write(folder / "prefs.json", bytes); };
}
auto withBackup(const std::string& bytes) {
    return [bytes](const fs::path& folder) {
        write(folder / "prefs.json", bytes);
        write(folder / "prefs.json.bak", kGood);
    };
}

const PrefsRow kRows[] = {
    {"Good", file(kGood), Outcome::Runs, "", true, true, true},
    {"TextAmongTheInts", file(prefsWith(R"("MyAds3": 4, "HighScore": "12")", R"("3IsUnlocked": "true")")), Outcome::Runs,
     "\"ints\".\"HighScore\" = \"12\", not a 32-bit integer: that entry is left out", true, false, true},
    {"AFraction", file(prefsWith(R"("MyAds3": 4, "HighScore": 12.5)", R"("3IsUnlocked": "true")")), Outcome::Runs,
     "\"HighScore\" = 12.5", true, false, true},
    {"Over32Bits", file(prefsWith(R"("MyAds3": 4, "HighScore": 4294967296)", R"("3IsUnlocked": "true")")), Outcome::Runs,
     "\"HighScore\" = 4294967296", true, false, true},
    {"NullAndAList", file(prefsWith(R"("MyAds3": 4, "HighScore": null)", R"("3IsUnlocked": [1])")), Outcome::Runs,
     "\"strings\".\"3IsUnlocked\" = [1], not a string", true, false, false},
    {"BothKinds", file(prefsWith(R"("MyAds3": 4, "HighScore": 12)", R"("3IsUnlocked": "true", "HighScore": "x")")),
     Outcome::Runs, "\"HighScore\" both as an int and as a string", true, true, true},
    {"AKeyTwice", file(prefsWith(R"("MyAds3": 9, "MyAds3": 4, "HighScore": 12)", R"("3IsUnlocked": "true")")), Outcome::Runs,
     "\"ints\".\"MyAds3\" twice; the last, 4, is kept", true, true, true},
    {"AnUnknownEntry", file(R"({"format": 1, "ints": {"MyAds3": 4, "HighScore": 12}, "strings": {"3IsUnlocked": "true"}, "x": 0})"),
     Outcome::Runs, "unknown entry \"x\"", true, true, true},
    {"NoInts", file(R"({"format": 1, "strings": {"3IsUnlocked": "true"}})"), Outcome::Runs, "no \"ints\" object", false,
     false, true},
    {"Format2", file(R"({"format": 2, "ints": {"MyAds3": 4}, "strings": {}})"), Outcome::SetAside, "has format 2", false,
     false, false},
    {"NotJson", file("hello there"), Outcome::SetAside, "is not valid JSON", false, false, false},
    {"NotJsonWithABackup", withBackup("hello there"), Outcome::SetAside, "the values come from", true, true, true},
    {"Empty", file(""), Outcome::SetAside, "is empty", false, false, false},
    {"CutShortWithABackup", withBackup(R"({"format": 1, "ints": {"MyAds3": 4)"), Outcome::SetAside, "unexpected end of input",
     true, true, true},
    {"AList", file("[1, 2, 3]"), Outcome::SetAside, "is not a JSON object", false, false, false},
    {"NestedDeep", file(std::string(100000, '[') + std::string(100000, ']')), Outcome::SetAside, "", false, false, false},
    {"TooLarge", file(kGood + std::string(5 << 20, ' ')), Outcome::SetAside, "too large", false, false, false},
    {"ControlBytes", file("{\"format\": 1,\x01\"ints\": {}}"), Outcome::SetAside, "is not valid JSON", false, false, false},
    {"BadUtf8", file("{\"format\": 1, \"ints\": {}, \"strings\": {\"3IsUnlocked\": \"tr\xff" "ue\"}}"), Outcome::SetAside,
     "ill-formed UTF-8", false, false, false},
    {"ByteOrderMark", file("\xef\xbb\xbf" + kGood), Outcome::Runs, "", true, true, true},
    // The file system's traps around the file itself.
    {"AFolder", [](const fs::path& f) { fs::create_directories(f / "prefs.json" / "inside"); }, Outcome::SetAside,
     "is not a regular file", false, false, false},
    {"APipe", [](const fs::path& f) { ::mkfifo((f / "prefs.json").c_str(), 0600); }, Outcome::SetAside,
     "is not a regular file", false, false, false},
    {"ALinkToADevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f / "prefs.json"); }, Outcome::SetAside,
     "leads to /dev/zero", false, false, false},
    {"ALoopOfLinks", [](const fs::path& f) { fs::create_symlink("prefs.json", f / "prefs.json"); }, Outcome::SetAside,
     "a loop of links", false, false, false},
    {"ALinkToNothing", [](const fs::path& f) { fs::create_symlink(f / "gone" / "prefs.json", f / "prefs.json"); },
     Outcome::Runs, "", false, false, false},
    {"ALinkToAGoodFile",
     [](const fs::path& f) {
         fs::create_directories(f / "elsewhere");
         write(f / "elsewhere" / "real.json", kGood);
         fs::create_symlink(f / "elsewhere" / "real.json", f / "prefs.json");
     },
     Outcome::Runs, "", true, true, true},
    {"AStaleTemporaryFolder",
     [](const fs::path& f) {
         write(f / "prefs.json", kGood);
         fs::create_directories(f / "prefs.json.tmp" / "in-the-way");
     },
     Outcome::Runs, "", true, true, true},
    {"AsideNamesTaken",
     [](const fs::path& f) {
         write(f / "prefs.json", "not json");
         write(f / "prefs.json.corrupt-1", "an earlier one");
         fs::create_directories(f / "prefs.json.corrupt-2");
     },
     Outcome::SetAside, "prefs.json.corrupt-3", false, false, false},
    {"ABackupThatIsAFolder",
     [](const fs::path& f) {
         write(f / "prefs.json", "not json");
         fs::create_directories(f / "prefs.json.bak" / "inside");
     },
     Outcome::SetAside, "", false, false, false},
};

using Param = std::tuple<PrefsRow, const char*>;

class PrefsAttack : public ::testing::TestWithParam<Param> {
protected:
    Result launch(const fs::path& folder, const std::string& script) {
        return scratch.run({"--headless", "--content", kContent, "--scene", std::get<1>(GetParam()), "--prefs",
                            folder.string(), "--script", scratch.write("run.svs", script)},
                           attacks::kRowSeconds);
    }
    Scratch scratch;
};

TEST_P(PrefsAttack, TheLaunchGoesOnWithWhatItCanKeep) {
    const PrefsRow& row = std::get<0>(GetParam());
    const fs::path folder = scratch.dir() / "prefs";
    fs::create_directories(folder);
    row.put(folder);
    auto expect = [](const char* ref, bool kept, const char* value) {
        return std::string("expect pref.") + ref + " == " + (kept ? value : "null") + "\n";
    };
    const std::string checks = expect("MyAds3", row.keepsAds, "4") + expect("HighScore", row.keepsBest, "12") +
                               expect("3IsUnlocked", row.keepsUnlock, "true");
    Result first = launch(folder, "frames 60\n" + checks + "pref Marker int 1\n");
    attacks::expectOutcome(first, row.outcome, row.warning);

    // What the launch saved reads back, at the next launch, as it was left: nothing in it is left
    // out or set aside. (A trap that stays, such as a folder where the backup goes, may still be
    // named.)
    Result second = launch(folder, checks + "expect pref.Marker == 1\nframes 1\n");
    attacks::expectOutcome(second, Outcome::Runs, "");
    const std::string logged = attacks::loggedLines(second);
    EXPECT_EQ(logged.find("left out"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("set aside"), std::string::npos) << logged;
}

INSTANTIATE_TEST_SUITE_P(Rows, PrefsAttack,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::Values("1.Loading", "2.Home", "3.GamePlay")),
                         [](const auto& info) {
                             std::string scene = std::get<1>(info.param);
                             scene = scene.substr(2);   // "Loading", "Home", "GamePlay"
                             return std::string(std::get<0>(info.param).name) + "_In" + scene;
                         });

}  // namespace
