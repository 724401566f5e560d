// Loading a prefs file that is not quite right: one bad entry costs that entry only, a file that
// cannot be used at all gives way to the last good copy, and nothing that was on disk is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/PrefsStoreFixture.h"

namespace eng {
namespace {

using namespace prefs_test;

using PrefsStoreLoad = PrefsFolder;

// The player's progress, as the store writes it: the values a bad entry must not take with it.
const std::string kProgress = R"("HighScore":1200,"DefaultPref":1,"FirstPreff11":1,"MyAds2":2)";
// Neither fragment has braces or a trailing comma, so a case can put its own entries in front,
// each ending in a comma, and the text still parses as JSON.
const std::string kChoices = R"("CurrentSelectedBG":"2","1IsUnlocked":"true","2IsUnlocked":"true")";

// The numbers must match kProgress and kChoices. Each expected value differs from what a missing
// key reads as (0 or an empty string), so a lost key fails here and can't pass by way of the
// fallback.
void expectProgressKept(const PrefsStore& store) {
    EXPECT_EQ(store.getInt("HighScore"), 1200);
    EXPECT_EQ(store.getInt("DefaultPref"), 1);
    EXPECT_EQ(store.getInt("FirstPreff11"), 1);
    EXPECT_EQ(store.getInt("MyAds2"), 2);
    EXPECT_EQ(store.getString("CurrentSelectedBG"), "2");
    EXPECT_EQ(store.getString("2IsUnlocked"), "true");
}

// Each case plants its bad entries among good ones, loads the file and checks three things: the
// good values are there, each fault has its own warning, and the untouched bytes lie in the
// set-aside copy. A save and a second load then show that the faults are gone from the file
// itself.
TEST_F(PrefsStoreLoad, ABadEntryIsLeftOutAloneWithAWarningNamingItAndTheFileIsKeptAside) {
    struct Case {
        const char* name;
        // Raw JSON put in front of the good entries: ints and strings inside their sections, extra
        // at the top level before "format". Each nonempty one must end in a comma.
        std::string ints, strings, extra;
        std::vector<std::string> warnings;  // a fragment of each expected line, in order
        // Null skips the check, as for a key written twice, which still holds its last value.
        const char* gone;                   // the key that must not be read back
    };
    // The two 32-bit cases sit one step outside the range: 2147483647 and -2147483648 are the last
    // values that fit. Where a case expects two warnings, they are listed in the order the loader
    // must log them.
    const std::vector<Case> cases = {
        {"text among the ints", R"("SoundPref":"1",)", "", "", {"\"ints\".\"SoundPref\" = \"1\", not a 32-bit integer"}, "SoundPref"},
        {"a fraction", R"("SoundPref":0.5,)", "", "", {"\"ints\".\"SoundPref\" = 0.5"}, "SoundPref"},
        {"over 32 bits", R"("SoundPref":2147483648,)", "", "", {"\"SoundPref\" = 2147483648"}, "SoundPref"},
        {"under 32 bits", R"("SoundPref":-2147483649,)", "", "", {"\"SoundPref\" = -2147483649"}, "SoundPref"},
        {"null among the ints", R"("SoundPref":null,)", "", "", {"\"SoundPref\" = null"}, "SoundPref"},
        {"a number among the strings", "", R"("Theme":1,)", "", {"\"strings\".\"Theme\" = 1, not a string"}, "Theme"},
        {"both kinds", R"("Theme":1,)", R"("Theme":"1",)", "", {"\"Theme\" both as an int and as a string"}, nullptr},
        {"an unknown entry", "", "", R"("extra":0,)", {"unknown entry \"extra\""}, nullptr},
        {"two bad entries", R"("A":"x","B":1.5,)", "", "", {"\"ints\".\"A\"", "\"ints\".\"B\""}, "A"},
        // A key written twice (by hand) would otherwise lose one of its values without a word.
        {"a key twice", R"("SoundPref":1,"SoundPref":0,)", R"("Theme":"a","Theme":"b",)", "",
         {"\"ints\".\"SoundPref\" twice; the last, 0, is kept", "\"strings\".\"Theme\" twice; the last, \"b\", is kept"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For "a fraction" this gives
        // {"format":1,"ints":{"SoundPref":0.5,"HighScore":1200,...},"strings":{...}}. The bad
        // entry comes first in its section, so a loader that stopped at it would lose the progress
        // behind it.
        const std::string bytes =
            "{" + c.extra + "\"format\":1,\"ints\":{" + c.ints + kProgress + "},\"strings\":{" + c.strings + kChoices + "}}";
        writeBytes(file_, bytes);
        LogCapture capture;
        PrefsStore store(file_);
        store.load();

        expectProgressKept(store);
        if (c.gone) {
            EXPECT_FALSE(store.hasKey(c.gone));
        }
        // An assertion that ends the test, because the loop below indexes lines() by the number of
        // expected warnings and would run past the end if there were fewer.
        ASSERT_EQ(capture.lines().size(), c.warnings.size());
        const fs::path aside = withSuffix(file_, ".corrupt-1");
        // Every warning must name both the prefs file and the copy, so that any single line in the
        // log is enough to find the original bytes.
        for (size_t i = 0; i < c.warnings.size(); ++i) {
            const auto& line = capture.lines()[i];
            EXPECT_EQ(line.level, LogLevel::Warning);
            EXPECT_NE(line.text.find(file_.string()), std::string::npos) << line.text;
            EXPECT_NE(line.text.find(c.warnings[i]), std::string::npos) << line.text;
            EXPECT_NE(line.text.find(aside.string()), std::string::npos) << line.text;
        }
        EXPECT_EQ(readBytes(aside), bytes) << "the file as it was";

        // The cleaned values replace the file at the next save, and the copy stays.
        EXPECT_TRUE(store.dirty());
        // tick(0) adds no time towards the save interval; flush() is what waits until the cleaned
        // file is written.
        store.tick(0);
        ASSERT_TRUE(store.flush());
        PrefsStore reloaded(file_);
        // Created just before the second load, so an empty capture means the saved file holds no
        // entry the loader objects to.
        LogCapture quiet;
        reloaded.load();
        EXPECT_TRUE(quiet.lines().empty());
        expectProgressKept(reloaded);
        EXPECT_EQ(readBytes(aside), bytes);
        // The next case expects the name .corrupt-1 again, which is free only if this copy is
        // gone. The backup goes too, so that no case starts with files from the one before;
        // removing a file that doesn't exist is no error.
        fs::remove(aside);
        fs::remove(withSuffix(file_, ".bak"));
    }
}

// The format is right and "strings" is whole, so the file still counts as usable: one warning for
// the absent "ints", and the text value is read as usual.
TEST_F(PrefsStoreLoad, AMissingSectionCostsThatSectionOnly) {
    writeBytes(file_, R"({"format":1,"strings":{"CurrentSelectedBG":"2"}})");
    LogCapture capture;
    PrefsStore store(file_);
    store.load();
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("no \"ints\" object"), std::string::npos);
    EXPECT_EQ(store.getString("CurrentSelectedBG"), "2");
}

// A file that cannot be used at all: the values of the last good copy, or an empty store.
TEST_F(PrefsStoreLoad, AnUnusableFileIsSetAsideAndTheLastGoodCopyTakesItsPlace) {
    // Each pair holds the words that must follow the file's path in the warning, then the file's
    // bytes. The byte \xFF can't occur in UTF-8 and 1e999 is too large for a double, so both are
    // expected to count as invalid JSON. The format must be the number 1; the text "1" is refused.
    const std::vector<std::pair<const char*, std::string>> unusable = {
        {"is empty", ""},
        {"is not valid JSON", "HighScore=12"},
        {"is not valid JSON", R"({"format":1,"ints":{"HighScore":1)"},
        {"is not valid JSON", "{\"format\":1,\"ints\":{},\"strings\":{\"k\":\"\xFF\"}}"},
        {"is not valid JSON", R"({"format":1,"ints":{"HighScore":1e999},"strings":{}})"},
        {"is not a JSON object", "[1,2,3]"},
        {"has no \"format\"", R"({"ints":{},"strings":{}})"},
        {"has format 2, expected 1", R"({"format":2,"ints":{},"strings":{}})"},
        {"has format \"1\"", R"({"format":"1","ints":{},"strings":{}})"},
    };
    // What lies in the .bak file when the load starts: no value in bytes means there is no such
    // file. The field progress tells whether the good values are expected back.
    struct Backup {
        const char* name;
        std::optional<std::string> bytes;
        const char* says;
        bool progress;
    };
    const std::vector<Backup> backups = {
        {"a good copy", goodFile(kProgress, kChoices), "the values come from the last good copy", true},
        {"no copy", std::nullopt, "starting empty (there is no last good copy)", false},
        {"a broken copy", std::string("{\"format\":"), "starting empty (the last good copy", false},
    };
    const fs::path aside = withSuffix(file_, ".corrupt-1");
    const fs::path bak = withSuffix(file_, ".bak");
    // Every kind of backup meets every kind of unusable file, 3 times 9 rounds, since the fault in
    // the main file must not affect how the backup is used.
    for (const Backup& b : backups) {
        for (const auto& [why, bytes] : unusable) {
            SCOPED_TRACE(std::string(b.name) + ": " + why + ": " + bytes);
            writeBytes(file_, bytes);
            if (b.bytes) writeBytes(bak, *b.bytes);
            PrefsStore store(file_);
            store.setInt("Stale", 1);  // what was in memory goes
            LogCapture capture;
            store.load();

            ASSERT_EQ(capture.lines().size(), 1u);
            const auto& line = capture.lines()[0];
            EXPECT_EQ(line.level, LogLevel::Warning);
            // The closing quote and the space tie the reason to the path, as in "prefs.json' is
            // empty", so the reason can't be matched elsewhere in the line.
            EXPECT_NE(line.text.find(file_.string() + "' " + why), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("set aside as '" + aside.string() + "'"), std::string::npos) << line.text;
            EXPECT_NE(line.text.find(b.says), std::string::npos) << line.text;
            EXPECT_EQ(readBytes(aside), bytes);
            EXPECT_FALSE(store.hasKey("Stale"));
            if (b.progress) {
                expectProgressKept(store);
            } else {
                EXPECT_FALSE(store.hasKey("HighScore"));
            }

            // The store carries on: a good file replaces the bad one; the backup it came from and
            // the set-aside copy stay as they were.
            store.setInt("Later", 4);
            ASSERT_TRUE(store.flush());
            PrefsStore reloaded(file_);
            reloaded.load();
            EXPECT_EQ(reloaded.getInt("Later"), 4);
            // "Later" was set after the load, yet the recovered values must be in the new file as
            // well: the save writes the whole store, not just what changed.
            EXPECT_EQ(reloaded.hasKey("HighScore"), b.progress);
            EXPECT_EQ(readBytes(aside), bytes);
            if (b.bytes) {
                EXPECT_EQ(readBytes(bak), *b.bytes) << "a bad file never becomes the backup";
            }
            // Both names must be free again: the next round expects .corrupt-1, and a backup left
            // from "a good copy" would spoil the "no copy" rounds.
            fs::remove(aside);
            fs::remove(bak);
        }
    }
}

TEST_F(PrefsStoreLoad, EachSaveKeepsThePreviousFileAsTheLastGoodCopy) {
    PrefsStore store(file_);
    store.load();
    store.setInt("HighScore", 10);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".bak"))) << "nothing before the first file";
    const std::string first = readBytes(file_);
    store.setInt("HighScore", 20);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readBytes(withSuffix(file_, ".bak")), first);

    // The file is broken by something else: the next launch goes back one save.
    writeBytes(file_, "{\"format\":1,\"ints\":{\"HighSc");
    LogCapture capture;
    PrefsStore next(file_);
    next.load();
    // 20 was only in the file that broke, so the value from the save before it is the newest one
    // left.
    EXPECT_EQ(next.getInt("HighScore"), 10);
    EXPECT_TRUE(capture.contains("the values come from the last good copy"));
}

// Loading a bad file must leave it in place and only copy it aside. The first store here ends
// without a save, and the second must find the same bytes and recover the same values.
TEST_F(PrefsStoreLoad, ABadFileStaysUntilAGoodOneReplacesItSoAKillBeforeTheSaveLosesNothing) {
    writeBytes(withSuffix(file_, ".bak"), goodFile(kProgress, kChoices));
    writeBytes(file_, "not JSON");
    {
        LogCapture capture;
        PrefsStore killedBeforeItSaved(file_);
        killedBeforeItSaved.load();
        expectProgressKept(killedBeforeItSaved);
    }  // gone without a save
    EXPECT_EQ(readBytes(file_), "not JSON");
    LogCapture capture;
    PrefsStore next(file_);
    next.load();
    expectProgressKept(next);
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-2")), "not JSON") << "kept again, under the next name";
}

// With 1 and 3 taken, the three broken files go to 2, 4 and 5: the search fills the gap first and
// then steps over 3.
TEST_F(PrefsStoreLoad, SettingAsideTakesTheFirstFreeNumberAndNeverOverwrites) {
    writeBytes(withSuffix(file_, ".corrupt-1"), "older one");
    writeBytes(withSuffix(file_, ".corrupt-3"), "a gap above");
    for (const char* bytes : {"broken A", "broken B", "broken C"}) {
        writeBytes(file_, bytes);
        // A new capture each round, so the count covers the warning of this load alone.
        LogCapture capture;
        PrefsStore store(file_);
        store.load();
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-1")), "older one");
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-2")), "broken A");
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-3")), "a gap above");
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-4")), "broken B");
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-5")), "broken C");
}

TEST_F(PrefsStoreLoad, AFolderInPlaceOfTheFileIsMovedAside) {
    // This makes file_ itself a folder, with another one inside it.
    fs::create_directories(file_ / "inside");
    writeBytes(file_ / "inside" / "keep.txt", "kept");
    writeBytes(withSuffix(file_, ".bak"), goodFile(kProgress, kChoices));
    LogCapture capture;
    PrefsStore store(file_);
    store.load();
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("is not a regular file"), std::string::npos);
    // The folder must move with its whole content, which also frees the path for the file saved
    // below.
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-1") / "inside" / "keep.txt"), "kept");
    expectProgressKept(store);
    EXPECT_TRUE(store.flush());
    // flush() returns true for a clean store too, so this is the check that shows a file was
    // really written.
    EXPECT_TRUE(fs::is_regular_file(file_));
}

}  // namespace
}  // namespace eng
