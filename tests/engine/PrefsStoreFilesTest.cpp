// What can sit beside or in place of the prefs file: leftovers of a crash, links, a size limit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/PrefsStoreFixture.h"

namespace eng {
namespace {

using namespace prefs_test;

using PrefsStoreBeside = PrefsFolder;

// Opens a separate store so that the value comes from disk. The default of -1 sets a missing entry
// apart from the scores used in these tests, which are all positive.
int storedHighScore(const fs::path& file) {
    PrefsStore store(file);
    store.load();
    return store.getInt("HighScore", -1);
}

TEST_F(PrefsStoreBeside, WhatACrashOrAnyoneElseLeftWithATemporaryNameNeverBlocksASave) {
    // The names an older build used and a crash may leave, as a folder, a file and a link.
    fs::create_directories(withSuffix(file_, ".tmp") / "in-the-way");
    // This name and the folder below resemble the store's temporaries, but one has text after the
    // six characters and the other is a directory.
    writeBytes(withSuffix(file_, ".tmp-abcdef.keep"), "someone else's");
    fs::create_directories(withSuffix(file_, ".tmp-ABCDEF"));
    PrefsStore store(file_);
    store.load();
    for (int score : {1, 2, 3}) {
        // A new capture each round shows that every single save stays silent, including those
        // after the first, which also have an old file to back up.
        LogCapture capture;
        store.setInt("HighScore", score);
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_EQ(storedHighScore(file_), score);
    }
    // Names sort by byte value, so the upper-case ABCDEF comes before the lower-case abcdef. The
    // .bak comes from the later saves.
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.tmp",
                                                       "prefs.json.tmp-ABCDEF", "prefs.json.tmp-abcdef.keep"}))
        << "only the store's own temporaries are removed, and nothing of anyone else";
}

TEST_F(PrefsStoreBeside, AtLoadOnlyOurOwnStaleTemporariesAreCleanedUp) {
    // An hour back makes a file count as stale. In make() the time is set after the write, because
    // writing would bring it back to now.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    auto make = [&](const std::string& name, const std::string& bytes) {
        writeBytes(dir_ / name, bytes);
        fs::last_write_time(dir_ / name, old);
    };
    make("prefs.json", goodFile("\"HighScore\":7"));
    // The one entry that should go: it has this file's name, six characters after the dash, an old
    // time, and is a regular file. Each of the entries below misses one of these conditions.
    make("prefs.json.tmp-Q1w2E3", "half a file from a crash");
    make("prefs.json.tmp-Q1w2E", "a name of five");
    make("other.json.tmp-Q1w2E3", "another file's");
    // Written without make(), so it keeps its current time and only its age protects it.
    writeBytes(dir_ / "prefs.json.tmp-R4t5Y6", "being written by another copy of the game just now");
    fs::create_directories(dir_ / "prefs.json.tmp-Z9x8C7");
    // Aged like the others, so that being a directory is the one thing that spares it.
    fs::last_write_time(dir_ / "prefs.json.tmp-Z9x8C7", old);

    PrefsStore store(file_);
    store.load();
    EXPECT_EQ(store.getInt("HighScore"), 7);
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"other.json.tmp-Q1w2E3", "prefs.json", "prefs.json.tmp-Q1w2E",
                                                       "prefs.json.tmp-R4t5Y6", "prefs.json.tmp-Z9x8C7"}));
}

// A link is written through: the link stays and its target, in its own folder, gets the values.
TEST_F(PrefsStoreBeside, ALinkedFileIsReadAndReplacedAtItsTargetAndTheLinkStays) {
    const fs::path elsewhere = dir_ / "synced";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "real-prefs.json";
    writeBytes(target, goodFile("\"HighScore\":5"));
    // The path resolves from prefs.json to hop, then to via/real-prefs.json, and through via to
    // synced/real-prefs.json. Relative targets are taken from the folder that holds the link, not
    // from the working directory.
    fs::create_directory_symlink("synced", dir_ / "via");                  // a linked folder on the way
    fs::create_symlink("via/real-prefs.json", dir_ / "hop");               // relative, as people make them
    fs::create_symlink(dir_ / "hop", file_);                               // and a chain of two

    PrefsStore store(file_);
    store.load();
    EXPECT_EQ(store.getInt("HighScore"), 5);
    for (int score : {6, 7}) {
        store.setInt("HighScore", score);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(fs::read_symlink(file_), dir_ / "hop");
    EXPECT_EQ(storedHighScore(target), 7);
    EXPECT_EQ(storedHighScore(file_), 7);
    // The backup lies beside the target, and the folder with the link gets neither a backup nor a
    // temporary. Writing next to the target also keeps the rename within one folder.
    EXPECT_EQ(namesIn(elsewhere), (std::vector<std::string>{"real-prefs.json", "real-prefs.json.bak"}));
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"hop", "prefs.json", "synced", "via"}));

    // A link to a file not made yet: the first save makes the target.
    fs::remove(target);
    PrefsStore fresh(file_);
    fresh.load();
    fresh.setInt("HighScore", 1);
    ASSERT_TRUE(fresh.flush());
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(storedHighScore(target), 1);
}

TEST_F(PrefsStoreBeside, ALinkedFileWithBadEntriesIsKeptAsideBesideItsTarget) {
    const fs::path target = dir_ / "real.json";
    // SoundPref is a string among the ints, so this one entry is bad while HighScore is still
    // usable. The copy set aside must hold the original bytes in full, bad entry included.
    const std::string bytes = goodFile("\"HighScore\":5,\"SoundPref\":\"on\"");
    writeBytes(target, bytes);
    fs::create_symlink("real.json", file_);
    LogCapture capture;
    PrefsStore store(file_);
    store.load();
    EXPECT_EQ(store.getInt("HighScore"), 5);
    EXPECT_EQ(readBytes(dir_ / "real.json.corrupt-1"), bytes);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(storedHighScore(target), 5);
}

TEST_F(PrefsStoreBeside, ALinkToSomethingThatIsNotAFileIsItselfSetAsideAndNothingAtItsEndIsTouched) {
    const fs::path folder = dir_ / "a-folder";
    fs::create_directories(folder);
    writeBytes(folder / "keep.txt", "kept");
    // Every round reads its 9 from this backup, so the save at the end of a round must leave that
    // value in it for the next.
    writeBytes(withSuffix(file_, ".bak"), goodFile("\"HighScore\":9"));
    struct Case {
        const char* name;
        fs::path to;
        const char* why;
    };
    // The third target is the path of the prefs file itself, which makes the link point at itself.
    const std::vector<Case> cases = {
        {"a folder", folder, "which is not a regular file"},
        {"a device", "/dev/null", "which is not a regular file"},
        {"a loop", dir_ / "prefs.json", "is a loop of links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.to, file_);
        LogCapture capture;
        PrefsStore store(file_);
        store.load();
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].text.find(c.why), std::string::npos) << capture.lines()[0].text;
        EXPECT_EQ(store.getInt("HighScore"), 9) << "from the last good copy";
        const fs::path aside = withSuffix(file_, ".corrupt-1");
        EXPECT_TRUE(fs::is_symlink(aside));
        // Reading the link without following it shows that the link was moved, not a copy of what
        // it leads to.
        EXPECT_EQ(fs::read_symlink(aside), c.to);
        ASSERT_TRUE(store.flush());
        // symlink_status() does not follow links, so this holds only if a real file has taken the
        // link's place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
        EXPECT_EQ(readBytes(folder / "keep.txt"), "kept");
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        // Both names must be free again: create_symlink() fails on an existing path, and the next
        // round expects the suffix .corrupt-1 once more.
        fs::remove(file_);
        fs::remove(aside);
    }
}

// The game ignores SIGXFSZ, as a file size limit (ulimit -f) would otherwise kill it in the middle
// of a save: the write then fails with EFBIG and takes the usual way of a failed save.
TEST_F(PrefsStoreBeside, AFileSizeLimitFailsTheSaveAndKeepsTheOldFileAndTheValues) {
    {
        // The block ends this store before the fork, as fork() carries only the calling thread
        // into the child. The child then makes a store of its own.
        PrefsStore seed(file_);
        seed.setInt("HighScore", 3);
        ASSERT_TRUE(seed.flush());
    }
    const std::string before = readBytes(file_);
    // Size limits and signal settings hold for a whole process, so they are changed in a child and
    // the test runner keeps its own.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A failed gtest check in the child would not reach the parent's results, so each outcome has
    // its own exit code: 10 for the limit not set, 11 for a save that succeeded, 12 for lost
    // values, 13 for the wrong log. _exit() skips the exit handlers and buffers inherited from the
    // parent.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        LogCapture capture;
        PrefsStore store(file_);
        store.load();
        store.setInt("HighScore", 4);
        // 20000 characters cannot fit within the limit of 4096 bytes, while the small seeded file
        // did.
        store.setString("Filler", std::string(20000, 'x'));
        if (store.flush()) ::_exit(11);
        if (store.getInt("HighScore") != 4 || !store.dirty()) ::_exit(12);
        if (capture.lines().size() != 1 || !capture.contains("File too large")) ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit code exists only if the child ended by itself, so this is checked before the code is
    // read. A child killed by SIGXFSZ would stop here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(file_), before);
}

}  // namespace
}  // namespace eng
