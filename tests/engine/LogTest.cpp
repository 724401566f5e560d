/*
 * Checks that a logged line reaches stderr with a prefix for its level, and the registered sinks
 * with the level kept apart from the text. What reached stderr is read by swapping the file
 * descriptor for a temporary file, and what reached the sinks by a LogCapture or a sink of the
 * test's own. The sink list and the stderr setting are shared by the whole process, so each test
 * has to leave both as it found them.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace eng {
namespace {

// Points file descriptor 2 at a temporary file for its lifetime, to see what reached stderr.
class StderrRedirect {
public:
    StderrRedirect() {
        // Flushed before the swap, so that text still buffered goes to the real stderr and not
        // into the file.
        std::fflush(stderr);
        file_ = std::tmpfile();
        // The swap closes descriptor 2, so this duplicate is the only way back to the real stderr.
        saved_ = ::dup(2);
        ::dup2(::fileno(file_), 2);
    }
    ~StderrRedirect() {
        // Needed when a test never called text(); after text() it does nothing. It comes before
        // the file is closed so that stderr no longer points there.
        restore();
        std::fclose(file_);
    }
    // Reading ends the redirection: lines logged afterwards go to the real stderr.
    std::string text() {
        restore();
        std::string out;
        // The redirected descriptor shares its offset with file_, so after the writes the position
        // is at the end and reading would find nothing.
        std::rewind(file_);
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) {
            out.append(buffer, n);
        }
        return out;
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            // Marks the job as done, so a second call cannot close a descriptor number that
            // something else has since been given.
            saved_ = -1;
        }
    }
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

TEST(Log, EachLevelReachesStderrWithItsPrefixAndSinksWithItsLevel) {
    struct Case {
        void (*call)(std::string_view);
        LogLevel level;
        const char* expectedStderr;
    };
    const Case cases[] = {
        {&Log::info, LogLevel::Info, "Ad loaded\n"},
        {&Log::warning, LogLevel::Warning, "[warning] Ad loaded\n"},
        {&Log::error, LogLevel::Error, "[error] Ad loaded\n"},
    };
    for (const Case& c : cases) {
        LogCapture capture(false);
        StderrRedirect redirect;
        c.call("Ad loaded");
        EXPECT_EQ(redirect.text(), c.expectedStderr);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, c.level);
        EXPECT_EQ(capture.lines()[0].text, "Ad loaded");  // sinks get the line without prefix
    }
}

TEST(Log, MutedStderrStillFeedsSinksAndCaptureRestoresTheSetting) {
    StderrRedirect redirect;
    {
        LogCapture capture;  // mutes by default
        Log::write(LogLevel::Warning, "No fill from network");
        EXPECT_TRUE(capture.contains("No fill"));
        // The text is matched as one piece: "network" occurs in the line, "network X" does not.
        EXPECT_FALSE(capture.contains("network X"));
        capture.clear();
        EXPECT_TRUE(capture.lines().empty());
    }
    EXPECT_TRUE(Log::stderrEnabled());
    Log::info("after");
    // The redirect was in place during the muted warning too, so finding only this line shows that
    // the warning never reached stderr.
    EXPECT_EQ(redirect.text(), "after\n");
}

TEST(Log, NestedCapturesBothSeeLinesAndMutingUnwinds) {
    LogCapture outer(false);
    {
        LogCapture inner;
        Log::info("one");
        EXPECT_FALSE(Log::stderrEnabled());
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    EXPECT_TRUE(Log::stderrEnabled());
    {
        LogCapture mute;
        Log::info("two");
    }
    ASSERT_EQ(outer.lines().size(), 2u);
    EXPECT_EQ(outer.lines()[1].text, "two");
}

TEST(Log, SinksRunInOrderAndARemovedSinkHearsNothing) {
    LogCapture mute;
    std::vector<std::string> heard;
    int a = Log::addSink([&](LogLevel, std::string_view t) { heard.push_back("a:" + std::string(t)); });
    int b = Log::addSink([&](LogLevel, std::string_view t) { heard.push_back("b:" + std::string(t)); });
    Log::info("x");
    Log::removeSink(a);
    Log::removeSink(a);  // twice is harmless
    Log::info("y");
    Log::removeSink(b);
    Log::info("z");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:x", "b:x", "b:y"}));
}

TEST(Log, ASinkMayLogAndChangeTheSinkListWithoutDeadlockOrRecursion) {
    LogCapture capture;
    int selfId = 0;
    int calls = 0;
    int laterId = 0;
    std::vector<std::string> laterHeard;
    // Both ids are captured by reference because they are assigned only after this lambda is made;
    // copies would still hold 0.
    selfId = Log::addSink([&](LogLevel, std::string_view) {
        ++calls;
        Log::error("echo from a sink");  // goes to stderr only
        Log::removeSink(selfId);
        Log::removeSink(laterId);  // removed before its turn in this same line
    });
    laterId = Log::addSink([&](LogLevel, std::string_view t) { laterHeard.emplace_back(t); });
    Log::info("first");
    Log::info("second");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(laterHeard.empty());
    // Two lines and not three: the echo was not handed to the sinks, or it would stand here and
    // calls would have gone past 1.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text, "first");
    EXPECT_EQ(capture.lines()[1].text, "second");
}

// Service threads log while sinks come and go. Each removed sink's state is destroyed right after
// removal, so a sink called after removeSink() returned would be a use after free (caught by ASan).
TEST(Log, LinesFromManyThreadsArriveWholeAndRemovalIsABarrier) {
    LogCapture capture;
    constexpr int threads = 4;
    constexpr int perThread = 300;
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                Log::warning("thread " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    std::thread churn([&] {
        while (!stop.load()) {
            auto count = std::make_unique<int>(0);
            // The counter is a plain int although four threads log, so the log must not run this
            // sink for two lines at once.
            int id = Log::addSink([p = count.get()](LogLevel, std::string_view) { ++*p; });
            std::this_thread::yield();
            Log::removeSink(id);
            count.reset();
        }
    });
    for (auto& w : writers) {
        w.join();
    }
    // Set only after the writers are done, so sinks come and go for as long as lines are written.
    stop = true;
    churn.join();

    ASSERT_EQ(capture.lines().size(), static_cast<size_t>(threads * perThread));
    // The next line number expected from each thread. Threads may interleave freely, but each must
    // count from 0 to 299 without a gap.
    std::vector<int> next(threads, 0);
    for (const auto& line : capture.lines()) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.text.c_str(), "thread %d line %d", &t, &i), 2) << line.text;
        ASSERT_GE(t, 0);
        ASSERT_LT(t, threads);
        EXPECT_EQ(i, next[t]++) << "lines of one thread arrive in order";
        EXPECT_EQ(line.level, LogLevel::Warning);
    }
}

}  // namespace
}  // namespace eng
