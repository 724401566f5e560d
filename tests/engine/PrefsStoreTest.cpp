/*
 * Checks what the prefs store promises about its file: values come back unchanged, a key has one
 * kind, missing folders are made, and a failed save can be tried again. Round trips write through
 * one store with flush() and read through a second one, which has to call load() before it sees
 * anything on disk. The last test forks a process that saves without pause, kills it at varying
 * moments and compares the file with what the process reported over a pipe.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "tests/engine/PrefsStoreFixture.h"

namespace eng {
namespace {

using namespace prefs_test;

using PrefsStoreFiles = PrefsFolder;

// The values are picked for their edges: both ends of the int range, an empty text, and characters
// that JSON must escape, in a key as well as in a value.
TEST_F(PrefsStoreFiles, ValuesSurviveAFlushAndAReload) {
    {
        PrefsStore store(file_);
        store.load();
        store.setInt("HighScore", 12);
        store.setInt("Lowest", INT_MIN);
        store.setInt("Highest", INT_MAX);
        store.setString("CurrentSelectedBG", "1");
        store.setString("Empty", "");
        store.setString("Quote \"and\" slash\\", "line\nbreak, \xC3\xA9t\xC3\xA9");  // é in UTF-8
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
    }
    // Parsed without the store, so a mistake that its writer and reader share would still show.
    const auto doc = nlohmann::json::parse(readBytes(file_));
    EXPECT_EQ(doc["format"], 1);
    EXPECT_EQ(doc["ints"]["HighScore"], 12);
    EXPECT_EQ(doc["strings"]["CurrentSelectedBG"], "1");

    LogCapture capture;
    PrefsStore store(file_);
    store.load();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.getInt("HighScore"), 12);
    EXPECT_EQ(store.getInt("Lowest"), INT_MIN);
    EXPECT_EQ(store.getInt("Highest"), INT_MAX);
    EXPECT_EQ(store.getString("CurrentSelectedBG"), "1");
    // An empty text is a stored value, not a missing one: hasKey() is true and the fallback isn't
    // used.
    EXPECT_TRUE(store.hasKey("Empty"));
    EXPECT_EQ(store.getString("Empty", "fallback"), "");
    EXPECT_EQ(store.getString("Quote \"and\" slash\\"), "line\nbreak, \xC3\xA9t\xC3\xA9");
    // The exact list also shows that a first save makes no backup, as there was no earlier file to
    // keep.
    EXPECT_EQ(folderNames(), std::vector<std::string>{"prefs.json"}) << "no temporary file left";
}

// Setting a key as one kind removes its value of the other kind. Fallbacks such as 9 and "fb"
// differ from every stored value, so each read shows whether the key was found.
TEST_F(PrefsStoreFiles, AKeyHoldsOneKindAndTheOtherKindReadsAsFallback) {
    PrefsStore store(file_);
    EXPECT_EQ(store.getInt("Missing"), 0);
    EXPECT_EQ(store.getInt("Missing", 3), 3);
    EXPECT_EQ(store.getString("Missing"), "");
    EXPECT_EQ(store.getString("Missing", "Yes"), "Yes");
    EXPECT_FALSE(store.hasKey("Missing"));

    store.setInt("SoundPref", 1);
    EXPECT_EQ(store.getInt("SoundPref", 9), 1);
    EXPECT_EQ(store.getString("SoundPref", "fb"), "fb");

    store.setString("SoundPref", "On");
    EXPECT_EQ(store.getString("SoundPref"), "On");
    EXPECT_EQ(store.getInt("SoundPref", 9), 9);

    store.setInt("SoundPref", 0);
    EXPECT_EQ(store.getInt("SoundPref", 9), 0);
    EXPECT_EQ(store.getString("SoundPref", "fb"), "fb");

    ASSERT_TRUE(store.flush());
    PrefsStore reloaded(file_);
    reloaded.load();
    // The stored 0 must win over the fallback 9, and the earlier "On" must not come back from the
    // file.
    EXPECT_EQ(reloaded.getInt("SoundPref", 9), 0);
    EXPECT_EQ(reloaded.getString("SoundPref", "fb"), "fb");
}

TEST_F(PrefsStoreFiles, AMissingFileIsAnEmptyStoreWithoutAWarning) {
    LogCapture capture;
    PrefsStore store(dir_ / "not-yet" / "prefs.json");
    store.load();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(store.dirty());
    EXPECT_FALSE(store.hasKey("HighScore"));
    EXPECT_TRUE(store.flush()) << "clean: nothing to write";
    EXPECT_FALSE(fs::exists(dir_ / "not-yet")) << "a clean flush touches nothing";
}

// No load() comes first: a store can be filled and saved without one. Both "user" and "data" are
// missing and must be created.
TEST_F(PrefsStoreFiles, FlushCreatesMissingFolders) {
    const fs::path nested = dir_ / "user" / "data" / "prefs.json";
    PrefsStore store(nested);
    store.setInt("HighScore", 3);
    ASSERT_TRUE(store.flush());
    PrefsStore reloaded(nested);
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 3);
}

TEST_F(PrefsStoreFiles, AFailedFlushLogsOneErrorAndStaysDirtyUntilItWorks) {
    const fs::path blocker = dir_ / "blocker";
    // A regular file can't act as a folder, so the save fails whatever rights the test runs with.
    writeBytes(blocker, "a file where the folder should be");
    PrefsStore store(blocker / "prefs.json");
    store.setInt("HighScore", 7);
    {
        LogCapture capture;
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
        EXPECT_NE(capture.lines()[0].text.find((blocker / "prefs.json").string()), std::string::npos);
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(store.getInt("HighScore"), 7);
    }
    fs::remove(blocker);
    // Nothing was set since the failure, so this save happens only because the store stayed dirty.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    PrefsStore reloaded(blocker / "prefs.json");
    reloaded.load();
    EXPECT_EQ(reloaded.getInt("HighScore"), 7);
}

// The byte \xFF is replaced when the value is set, not when it is saved: it becomes U+FFFD, the
// bytes EF BF BD. The game therefore reads the same text before and after a restart.
TEST_F(PrefsStoreFiles, TextThatIsNotUtf8IsStoredAsItWillReloadWithAWarning) {
    PrefsStore store(file_);
    LogCapture capture;
    store.setString("Name", "bad \xFF byte");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.lines()[0].text.find("\"Name\""), std::string::npos);
    const std::string inMemory = store.getString("Name");
    EXPECT_EQ(inMemory, "bad \xEF\xBF\xBD byte");
    ASSERT_TRUE(store.flush());
    PrefsStore reloaded(file_);
    reloaded.load();
    EXPECT_EQ(reloaded.getString("Name"), inMemory);
}

// A writer killed at random moments, many times over: the file must always parse and hold a
// value the writer had finished flushing (or the one it was in the middle of), never less.
TEST_F(PrefsStoreFiles, AWriterKilledAtAnyMomentLeavesAWholeRecentFile) {
    // The letter follows from the counter, 27 giving 'b' for example, so a file that mixes two
    // neighbouring saves is caught. The length makes each write larger.
    auto fillerFor = [&](int counter) { return std::string(8192, static_cast<char>('a' + counter % 26)); };
    {
        // Gives the first child a valid file with counter 0, matching previous. The scope ends
        // this store before the first fork(), which carries over only the calling thread.
        PrefsStore seed(file_);
        seed.setInt("Counter", 0);
        seed.setString("Filler", fillerFor(0));
        ASSERT_TRUE(seed.flush());
    }
    Random delays(12345);
    int previous = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves only by the kill or through _exit(), so it never returns into the test
        // runner or runs the parent's exit handlers.
        if (child == 0) {
            ::close(fds[0]);
            Log::setStderrEnabled(false);
            PrefsStore store(file_);
            store.load();
            int counter = store.getInt("Counter", -1);
            if (counter < 0) {
                ::_exit(2);
            }
            // Tell the parent that the writing starts now, so its random delay lands in the writes.
            if (::write(fds[1], &counter, sizeof counter) != sizeof counter) {
                ::_exit(4);
            }
            for (;;) {
                ++counter;
                store.setInt("Counter", counter);
                store.setString("Filler", fillerFor(counter));
                if (!store.flush()) {
                    ::_exit(3);
                }
                // Reported only once the flush has returned.
                if (::write(fds[1], &counter, sizeof counter) != sizeof counter) {
                    ::_exit(4);
                }
            }
        }
        ::close(fds[1]);
        // The parent has closed its own write end by now. Otherwise the reading loop below would
        // never see the end of the pipe and would hang.
        int ready = -1;
        ASSERT_EQ(::read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        // The child must start from the very value the parent found in the file after the last
        // round.
        ASSERT_EQ(ready, previous);
        ::usleep(static_cast<useconds_t>(delays.range(100, 12000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself: " << status;

        // The child is dead by now, so the pipe holds all the reports there will be. With no
        // report in this round, the lower bound stays at the value the round began with.
        int lastFlushed = previous;
        int reported = 0;
        while (::read(fds[0], &reported, sizeof reported) == sizeof reported) {
            ASSERT_EQ(reported, lastFlushed + 1);
            lastFlushed = reported;
        }
        ::close(fds[0]);

        LogCapture capture;
        PrefsStore check(file_);
        check.load();
        ASSERT_TRUE(capture.lines().empty()) << capture.lines()[0].text;
        const int value = check.getInt("Counter", -1);
        // If 41 was the last report, the file may hold 41, or 42 when the kill came after the new
        // file was in place but before its report. A value of 40 would be a lost save.
        EXPECT_GE(value, lastFlushed);
        EXPECT_LE(value, lastFlushed + 1);
        EXPECT_EQ(check.getString("Filler"), fillerFor(value)) << "both keys come from one write";
        // Taken from the file, not from the reports, because the next child counts on from what it
        // loads.
        previous = value;
    }
    // Guards the test itself: if the kills came before any writing, all the checks above would
    // pass without proving anything.
    EXPECT_GT(previous, 10) << "the writer hardly ever got to write";
    // No load in any round, in a child or in the parent, may have found a file it had to set
    // aside.
    for (const auto& name : folderNames()) {
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace eng
