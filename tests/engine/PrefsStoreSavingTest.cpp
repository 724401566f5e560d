// When the prefs store writes: never in a set, never on the main thread, at most once an interval
// from the frame loop, at once at a checkpoint, and waiting only in flush(). These cross threads:
// ./test runs them under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/PrefsStoreFixture.h"

namespace eng {
namespace {

using namespace prefs_test;

using PrefsStoreSaving = PrefsFolder;

TEST_F(PrefsStoreSaving, SetsAndFramesTouchNoFileUntilTheIntervalHasPassed) {
    TestFileOps ops;
    PrefsStore store(file_, ops);
    store.load();
    ops.clearCalls();
    const double frame = 1.0 / 64;  // exact in binary, so the sum of frames is exact too
    const int framesInAnInterval = static_cast<int>(PrefsStore::kSaveInterval / frame);
    for (int i = 1; i < framesInAnInterval; ++i) {  // a new best every frame, for just under the interval
        store.setInt("HighScore", i);
        store.setString("CurrentSelectedBG", i % 2 ? "1" : "2");
        store.tick(frame);
    }
    EXPECT_TRUE(ops.calls().empty());
    EXPECT_FALSE(store.saving());
    store.tick(frame);
    EXPECT_TRUE(store.saving());
    store.setInt("HighScore", 500);  // while the writer works
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(ops.count(FileOp::Rename), 2) << "the one from the frame loop, then the newer values";
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 500);

    // Clean: no save however much time passes; an unchanged value keeps it clean.
    ops.clearCalls();
    store.setInt("HighScore", 500);
    EXPECT_FALSE(store.dirty());
    store.tick(10 * PrefsStore::kSaveInterval);
    EXPECT_FALSE(store.saving());
    EXPECT_TRUE(ops.calls().empty());

    // Nonsense frame times count for nothing.
    store.setInt("HighScore", 501);
    ASSERT_TRUE(store.flush());
    store.setInt("HighScore", 502);
    store.tick(-100.0);
    store.tick(std::nan(""));
    EXPECT_FALSE(store.saving());
}

TEST_F(PrefsStoreSaving, ACheckpointHandsTheSaveOverAndReturnsWhileTheDiskIsSlow) {
    TestFileOps ops;
    PrefsStore store(file_, ops);
    store.load();
    store.setInt("HighScore", 1);
    ops.hold(FileOp::SyncFile);  // the writer stops inside the save, as on a slow card
    store.checkpoint();
    ops.waitUntilHeld();
    EXPECT_TRUE(store.saving());

    // Meanwhile the game goes on: sets, frames, another checkpoint; none of them waits.
    for (int i = 2; i <= 100; ++i) {
        store.setInt("HighScore", i);
        store.tick(PrefsStore::kSaveInterval);
        store.checkpoint();
    }
    EXPECT_EQ(store.getInt("HighScore"), 100);
    EXPECT_EQ(ops.count(FileOp::CreateTemp), 1) << "one save at a time";
    ops.release();

    // The checkpoint made during the save is kept: it starts as soon as that one is done.
    while (store.saving() || store.dirty()) store.tick(0);
    EXPECT_EQ(ops.count(FileOp::CreateTemp), 2) << "the changes meanwhile went into one more save";
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 100);
}

TEST_F(PrefsStoreSaving, FlushWaitsForTheFileAndAnExplicitSaveRestartsTheInterval) {
    TestFileOps ops;
    PrefsStore store(file_, ops);
    store.load();
    store.setInt("HighScore", 1);
    store.tick(PrefsStore::kSaveInterval - 0.5);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(PrefsStore(file_).getInt("HighScore", -1), -1) << "a store reads nothing before load()";
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 1);

    store.setInt("HighScore", 2);
    store.tick(1.0);
    EXPECT_FALSE(store.saving()) << "the interval counts from the flush";
    store.tick(PrefsStore::kSaveInterval - 1.0);
    EXPECT_TRUE(store.saving());
}

TEST_F(PrefsStoreSaving, AStoreGoingAwayFinishesTheSaveInHand) {
    TestFileOps ops;
    {
        PrefsStore store(file_, ops);
        store.load();
        store.setInt("HighScore", 42);
        ops.hold(FileOp::Rename);
        store.checkpoint();
        ops.waitUntilHeld();
        ops.release();
    }
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 42);
}

// A checkpoint that takes a save's report and starts the next save at once must find the writer
// free: the report and the writer going idle are one step, seen together by the main thread.
TEST_F(PrefsStoreSaving, ASaveStartedTheMomentTheLastOneReportsIsTakenAtOnce) {
    PrefsStore store(file_);
    store.load();
    for (int i = 1; i <= 2000; ++i) {
        store.setInt("HighScore", i);
        store.checkpoint();
    }
    ASSERT_TRUE(store.flush());
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 2000);
}

TEST_F(PrefsStoreSaving, AStoreWithoutAFileNeverStartsAWriter) {
    PrefsStore store{fs::path()};
    store.setInt("HighScore", 1);
    store.tick(PrefsStore::kSaveInterval);
    store.checkpoint();
    EXPECT_FALSE(store.saving());
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.getInt("HighScore"), 1);
}

}  // namespace
}  // namespace eng
