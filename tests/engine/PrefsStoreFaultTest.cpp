// Each file operation of a save failing the way a full disk, a failing card or a locked folder
// makes it fail: the old file stays whole, the values stay in memory, the error is said once, and
// the next save tries again.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/PrefsStoreFixture.h"

namespace eng {
namespace {

using namespace prefs_test;

using PrefsStoreFaults = PrefsFolder;

// Runs 7 steps times 3 errors, 21 combinations, each starting from an emptied folder so that the
// first save with score 1 succeeds and gives a known old file to compare with.
TEST_F(PrefsStoreFaults, AnyStepOfASaveCanFailWithoutLosingTheOldFileOrTheValues) {
    const std::vector<FileOp> steps = {FileOp::CreateTemp, FileOp::Write,  FileOp::SyncFile,  FileOp::Close,
                                       FileOp::Rename,     FileOp::OpenFolder, FileOp::SyncFolder};
    for (FileOp step : steps) {
        for (int error : {ENOSPC, EIO, EACCES}) {
            SCOPED_TRACE(std::string(fileOpName(step)) + " fails with " + std::strerror(error));
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            TestFileOps ops;
            PrefsStore store(file_, ops);
            store.load();
            store.setInt("HighScore", 1);
            ASSERT_TRUE(store.flush());
            const std::string old = readBytes(file_);

            store.setInt("HighScore", 2);
            // A count of 1000 keeps the fault in force through every save below, until it is
            // cleared near the end of the round.
            ops.fail(step, error, 1000);
            LogCapture capture;
            EXPECT_FALSE(store.flush());
            // Once the rename is done the new file is whole too; only its durability is in doubt.
            const bool renamed = step == FileOp::OpenFolder || step == FileOp::SyncFolder;
            if (!renamed) {
                EXPECT_EQ(readBytes(file_), old);
            }
            EXPECT_EQ(store.getInt("HighScore"), 2);
            // Even when the rename went through, the store counts the save as failed and stays
            // dirty, so a later save repeats it and gets another try at syncing the folder.
            EXPECT_TRUE(store.dirty());
            // Saves from the frame loop and a checkpoint fail the same way: still one line.
            store.tick(PrefsStore::kSaveInterval);
            EXPECT_FALSE(store.flush());
            store.checkpoint();
            EXPECT_FALSE(store.flush());
            // The first flush, the tick, the checkpoint and the two further flushes share one
            // line, because the same failure is not logged again while it lasts.
            ASSERT_EQ(capture.lines().size(), 1u);
            EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
            EXPECT_NE(capture.lines()[0].text.find(file_.string() + "' not saved"), std::string::npos);
            EXPECT_NE(capture.lines()[0].text.find(std::strerror(error)), std::string::npos) << capture.lines()[0].text;
            // Whichever step failed, the store has to remove its temporary file itself, or each
            // failed attempt would leave one more behind.
            for (const auto& name : folderNames()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;

            // The fault is gone: the next save writes.
            ops.fail(step, 0, 0);
            EXPECT_TRUE(store.flush());
            EXPECT_FALSE(store.dirty());
            // A second store without the fault seam reads the file, so the 2 comes from disk and
            // not from the first store's memory.
            PrefsStore reloaded(file_);
            reloaded.load();
            EXPECT_EQ(reloaded.getInt("HighScore"), 2);
        }
    }
}

TEST_F(PrefsStoreFaults, TheFolderIsSyncedAfterTheRenameSoTheNewNameIsDurable) {
    TestFileOps ops;
    PrefsStore store(file_, ops);
    store.load();
    store.setInt("HighScore", 1);
    ASSERT_TRUE(store.flush());
    std::vector<FileOp> order;
    for (const auto& call : ops.calls()) order.push_back(call.op);
    const std::vector<FileOp> expected = {FileOp::CreateTemp, FileOp::Write, FileOp::SyncFile, FileOp::Close,
                                          FileOp::Rename, FileOp::OpenFolder, FileOp::SyncFolder};
    // The whole list is compared, so it also shows that loading a missing file and a first save,
    // with no old file to back up, add no calls. File data is synced before the rename, otherwise
    // a crash could leave the new name on incomplete contents.
    EXPECT_EQ(order, expected);
    const auto calls = ops.calls();
    // Index 4 is the rename and 5 the opening of the folder, by the order checked above. The path
    // recorded for the rename is its destination, not the temporary name.
    EXPECT_EQ(calls[4].path, file_.string()) << "renamed over the file";
    EXPECT_EQ(calls[5].path, dir_.string()) << "the file's own folder";
}

TEST_F(PrefsStoreFaults, ABackupThatCannotBeKeptIsSaidOnceAndTheSavesGoOn) {
    TestFileOps ops;
    PrefsStore store(file_, ops);
    store.load();
    store.setInt("HighScore", 0);
    // This save runs before the fault is set and creates the file, so that each of the three saves
    // below has an earlier version to back up.
    ASSERT_TRUE(store.flush());
    ops.fail(FileOp::Link, EPERM, 1000);  // a file system without hard links
    LogCapture capture;
    for (int score = 1; score <= 3; ++score) {
        store.setInt("HighScore", score);
        // Losing the backup is only a warning: flush() still returns true and the new score
        // reaches the file.
        ASSERT_TRUE(store.flush());
    }
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.lines()[0].text.find("cannot keep the backup"), std::string::npos) << capture.lines()[0].text;
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 3);
}

TEST_F(PrefsStoreFaults, ALoadThatCannotReadTheFileFallsBackToTheLastGoodCopy) {
    // The two copies hold different scores, 2 and 1, so the value loaded tells which of them was
    // used.
    writeBytes(file_, goodFile("\"HighScore\":2"));
    writeBytes(withSuffix(file_, ".bak"), goodFile("\"HighScore\":1"));
    TestFileOps ops;
    // Fails one read by default. The main file's read uses it up, and the backup can then be read
    // normally.
    ops.fail(FileOp::Read, EIO);
    LogCapture capture;
    PrefsStore store(file_, ops);
    store.load();
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("cannot be read (Input/output error)"), std::string::npos)
        << capture.lines()[0].text;
    EXPECT_EQ(store.getInt("HighScore"), 1);
    EXPECT_TRUE(fs::exists(withSuffix(file_, ".corrupt-1"))) << "moved aside, as it could not be copied";
}

TEST_F(PrefsStoreFaults, ABadFileThatCannotBeSetAsideIsNotWrittenOverUntilItCanBe) {
    writeBytes(file_, "not JSON");
    TestFileOps ops;
    // No later call clears these faults, so their counts must run out during the load and the
    // first flush for the second flush to succeed. A change in how often the store tries each
    // operation can call for new counts here.
    ops.fail(FileOp::CreateTemp, ENOSPC);  // the copy aside
    ops.fail(FileOp::Link, EACCES, 2);     // and, at the first save, the move aside
    ops.fail(FileOp::Rename, EACCES, 1);
    LogCapture capture;
    PrefsStore store(file_, ops);
    store.load();
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_NE(capture.lines()[0].text.find("could not be set aside"), std::string::npos);
    store.setInt("HighScore", 3);
    // The save is refused rather than replacing the only copy of the unreadable bytes. The score 3
    // waits in memory for the next flush.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readBytes(file_), "not JSON");
    EXPECT_TRUE(capture.contains("still cannot be set aside"));

    // Emptied so that the message looked for below can only come from the second flush.
    capture.clear();
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(capture.contains("set aside as '" + withSuffix(file_, ".corrupt-1").string() + "'"));
    EXPECT_EQ(readBytes(withSuffix(file_, ".corrupt-1")), "not JSON");
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 3);
}

}  // namespace
}  // namespace eng
