// The file system's traps around every file the game reads: missing folders, folders and pipes
// where files belong, links to devices and loops of links. A pipe waits for a writer for ever and
// /dev/zero never ends, so each must be refused, or passed over with its warning, not read.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/attacks/AttackRun.h"

namespace {

namespace fs = std::filesystem;
using attacks::Outcome;
using binary_run::Scratch;

// Puts things that are not ordinary files where the game expects a file or folder, and checks how
// the launch ends. Factories such as pipeAt and deviceAt return the trap as a function, and the
// table joins each trap with launch options and an expected ending. The test copies the content,
// springs the trap on the copy or the scratch folder, replaces the placeholders in the options
// with real paths, and runs the game. That order matters, because the traps remove and replace
// files that the copy has put there.
const fs::path kContent = fs::path(SKYVOLT_SOURCE_DIR) / "content";

// What a row does to its own copy of the content (or to the scratch folder) before the launch, and
// the options it launches with after "--headless --content COPY".
struct TrapRow {
    // Also the last part of the test's name, so it has to be unique and free of spaces and
    // punctuation.
    const char* name;
    // Runs after the content is copied and before the launch. The scratch folder is passed too,
    // for the traps that concern the prefs, the script or the temporary folder.
    std::function<void(const fs::path& content, const Scratch& scratch)> trap;
    // May hold the placeholders PREFS and SCRIPT, since the scratch paths are not known when the
    // table is built.
    std::vector<std::string> args;
    Outcome outcome;
    // With Outcome::Runs this is the warning expected from a launch that goes on, or "" when none
    // is named.
    const char* fragment;
};

// Lets GoogleTest report a row by its name instead of by its bytes.
void PrintTo(const TrapRow& row, std::ostream* os) { *os << row.name; }

// The file `relative` of the content becomes a pipe, a folder, or a link to a device.
auto pipeAt(const std::string& relative) {
    return [relative](const fs::path& c, const Scratch&) {
        // mkfifo fails if the name is already taken, so the file has to go first. Removing a file
        // that does not exist is no error.
        fs::remove(c / relative);
        ::mkfifo((c / relative).c_str(), 0600);
    };
}
// The folder gets a subfolder, so it is not empty and a plain remove or rmdir could not clear it
// away.
auto folderAt(const std::string& relative) {
    return [relative](const fs::path& c, const Scratch&) {
        fs::remove(c / relative);
        fs::create_directories(c / relative / "inside");
    };
}
// The link itself is in the content folder, but opening it reaches the device, so its name and
// place look like those of a normal file.
auto deviceAt(const std::string& relative) {
    return [relative](const fs::path& c, const Scratch&) {
        fs::remove(c / relative);
        fs::create_symlink("/dev/zero", c / relative);
    };
}
// Makes the folder that PREFS stands for and hands it to the inner trap. A row that uses it must
// pass --prefs PREFS, or the launch is not pointed at the trap.
auto inPrefs(std::function<void(const fs::path& prefs)> make) {
    return [make](const fs::path&, const Scratch& s) {
        fs::create_directories(s.dir() / "prefs");
        make(s.dir() / "prefs");
    };
}
// For the control row: the same copy and launch with nothing broken, which shows that a refusal
// elsewhere comes from the trap.
auto noTrap() {
    return [](const fs::path&, const Scratch&) {};
}

const std::vector<std::string> kFrames = {"--frames", "30"};
const std::vector<std::string> kHome = {"--scene", "2.Home", "--frames", "30"};
const std::vector<std::string> kPlay = {"--scene", "3.GamePlay", "--frames", "30"};
// The broker is on the loopback address, so the push rows do not depend on a network.
const std::vector<std::string> kPush = {"--prefs", "PREFS", "--push", "mqtt://127.0.0.1:1", "--frames", "30"};

// Two endings are expected. Content that a scene or the build needs is refused when it is a trap,
// while settings, the remote configuration and the push token are passed over with a warning and
// the game runs. The ads' behaviour file is refused, although it sits beside the settings.
const TrapRow kRows[] = {
    // The content folder and its build list.
    {"NoContentFolder", [](const fs::path& c, const Scratch&) { fs::remove_all(c); }, kFrames, Outcome::Refused,
     "no content folder at"},
    {"ContentFolderIsAFile",
     [](const fs::path& c, const Scratch&) {
         // The folder must be gone before a file can take its name.
         fs::remove_all(c);
         std::ofstream(c) << "x";
     },
     kFrames, Outcome::Refused, "no content folder at"},
    {"ContentFolderIsALoopOfLinks",
     [](const fs::path& c, const Scratch&) {
         fs::remove_all(c);
         // The link points to its own path, so following it never arrives and the system reports
         // too many links.
         fs::create_symlink(c, c);
     },
     kFrames, Outcome::Refused, "no content folder at"},
    {"NoBuildList", [](const fs::path& c, const Scratch&) { fs::remove(c / "build.json"); }, kFrames, Outcome::Refused,
     "build.json: missing file"},
    {"BuildListIsAFolder", folderAt("build.json"), kFrames, Outcome::Refused, "build.json"},
    {"BuildListIsAPipe", pipeAt("build.json"), kFrames, Outcome::Refused, "build.json"},
    {"BuildListIsADevice", deviceAt("build.json"), kFrames, Outcome::Refused, "build.json"},
    // Scenes, templates and assets.
    {"SceneIsAPipe", pipeAt("scenes/2.Home.json"), kHome, Outcome::Refused, "no scene file"},
    {"SceneIsAFolder", folderAt("scenes/2.Home.json"), kHome, Outcome::Refused, "no scene file"},
    {"SceneIsADevice", deviceAt("scenes/2.Home.json"), kHome, Outcome::Refused, "no scene file"},
    {"TemplateIsAPipe", pipeAt("templates/part.json"), kPlay, Outcome::Refused, "templates/part.json: missing file"},
    {"SpriteIsADevice", deviceAt("sprites/world/ninja_air.svg"), kPlay, Outcome::Refused,
     "sprites/world/ninja_air.svg: not a regular file"},
    {"SpriteIsAPipe", pipeAt("sprites/world/ninja_air.svg"), kPlay, Outcome::Refused, "not a regular file"},
    {"ClipIsAPipe",
     [](const fs::path& c, const Scratch&) {
         // With the .ogg gone and a pipe under the .wav name, neither name leads to a regular
         // file, so the message speaks of both.
         fs::remove(c / "audio/jump_1.ogg");
         ::mkfifo((c / "audio/jump_1.wav").c_str(), 0600);
     },
     kPlay, Outcome::Refused, "audio/jump_1: missing file (no .ogg or .wav)"},
    {"ClipIsADevice", deviceAt("audio/jump_1.ogg"), kPlay, Outcome::Refused, "audio/jump_1: missing file"},
    {"AnimationIsAPipe", pipeAt("animations/countdown.json"), kPlay, Outcome::Refused, "animations/countdown.json"},
    {"FontListIsADevice", deviceAt("fonts.json"), kFrames, Outcome::Refused, "fonts.json: missing file"},
    // The build's settings, the remote configuration and the sandbox ads' behaviour.
    {"SettingsArePipe", pipeAt("settings.json"), kFrames, Outcome::Runs, "settings.json: not a regular file"},
    {"SettingsAreADevice", deviceAt("settings.json"), kFrames, Outcome::Runs, "settings.json: not a regular file"},
    {"ConfigurationIsAPipe", pipeAt("remote-config.json"), kFrames, Outcome::Runs, "remote-config.json: not a regular file"},
    {"ConfigurationIsADevice", deviceAt("remote-config.json"), kFrames, Outcome::Runs, "remote-config.json: not a regular file"},
    {"AdsBehaviourIsAPipe", pipeAt("ads-sandbox.json"), kFrames, Outcome::Refused, "ads-sandbox.json"},
    // The prefs folder and the push token kept in it.
    {"PushTokenIsAPipe", inPrefs([](const fs::path& p) { ::mkfifo((p / "push-token").c_str(), 0600); }), kPush,
     Outcome::Runs, "push-token does not hold a registration token; set aside"},
    {"PushTokenIsADevice", inPrefs([](const fs::path& p) { fs::create_symlink("/dev/zero", p / "push-token"); }), kPush,
     Outcome::Runs, "push-token does not hold a registration token; set aside"},
    {"PrefsFolderIsAFile", [](const fs::path&, const Scratch& s) { std::ofstream(s.dir() / "prefs") << "x"; },
     {"--prefs", "PREFS", "--frames", "1"}, Outcome::Refused, "as the prefs folder"},
    {"PrefsFolderBelowAFile", [](const fs::path&, const Scratch& s) { std::ofstream(s.dir() / "prefs") << "x"; },
     {"--prefs", "PREFS/below", "--frames", "1"}, Outcome::Refused, "as the prefs folder"},
    {"NoTemporaryFolder", [](const fs::path&, const Scratch& s) { fs::remove_all(s.tmp()); }, {"--frames", "1"},
     Outcome::Runs, ""},
    // The script.
    {"ScriptIsAPipe", [](const fs::path&, const Scratch& s) { ::mkfifo((s.dir() / "run.svs").c_str(), 0600); },
     {"--script", "SCRIPT"}, Outcome::Refused, "no script file at"},
    {"ScriptIsAFolder", [](const fs::path&, const Scratch& s) { fs::create_directories(s.dir() / "run.svs"); },
     {"--script", "SCRIPT"}, Outcome::Refused, "no script file at"},
    {"ScriptIsADevice", [](const fs::path&, const Scratch& s) { fs::create_symlink("/dev/zero", s.dir() / "run.svs"); },
     {"--script", "SCRIPT"}, Outcome::Refused, "no script file at"},
    {"NothingWrong", noTrap(), kPlay, Outcome::Runs, ""},
};

class FileSystemAttack : public ::testing::TestWithParam<TrapRow> {
protected:
    // New for each row, so a pipe or link left by one trap is not there for the next.
    Scratch scratch;
};

TEST_P(FileSystemAttack, EachTrapIsRefusedOrPassedOverNeverRead) {
    const TrapRow& row = GetParam();
    const fs::path content = scratch.dir() / "content";
    fs::copy(kContent, content, fs::copy_options::recursive);
    row.trap(content, scratch);
    std::vector<std::string> args = {"--headless", "--content", content.string()};
    // Each option is copied, because the placeholders are replaced in it and the row in the table
    // is const.
    for (std::string a : row.args) {
        // Matches at the start and keeps the rest: "PREFS/below" becomes the scratch prefs path
        // followed by "/below", as 5 is the length of "PREFS".
        if (a.rfind("PREFS", 0) == 0) a = (scratch.dir() / "prefs").string() + a.substr(5);
        // This one must match the whole option. The path is the one where the script traps put
        // run.svs.
        if (a == "SCRIPT") a = (scratch.dir() / "run.svs").string();
        args.push_back(a);
    }
    attacks::expectOutcome(scratch.run(args, attacks::kRowSeconds), row.outcome, row.fragment);
}

INSTANTIATE_TEST_SUITE_P(Rows, FileSystemAttack, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
