/*
 * Exercises a queue that any thread may post callables to and that one thread empties by calling
 * drain(), which runs them and returns how many ran. The single-threaded cases pin down what one
 * drain covers: the tasks queued when it starts, not those added by the tasks it runs. A task that
 * throws ends the drain and leaves the later ones queued. The last case has four threads posting
 * while the test's own thread drains.
 */
#include "engine/threading/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng {
namespace {

TEST(MainThreadQueue, RunsTasksInPostingOrderOncePerDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) {
        // i is captured by value because the task runs after the loop has ended, while ran
        // outlives every drain and is taken by reference.
        queue.post([&ran, i] { ran.push_back(i); });
    }
    EXPECT_EQ(queue.pending(), 5u);
    EXPECT_TRUE(ran.empty()) << "posting never runs a task";
    EXPECT_EQ(queue.drain(), 5);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_EQ(queue.drain(), 0);
    EXPECT_EQ(ran.size(), 5u);
}

TEST(MainThreadQueue, ATaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.post([&] {
        ran.push_back("first");
        queue.post([&] { ran.push_back("posted by first"); });
    });
    queue.post([&] { ran.push_back("second"); });
    EXPECT_EQ(queue.drain(), 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_EQ(ran.back(), "posted by first");
}

TEST(MainThreadQueue, ATaskThatRepostsItselfRunsOncePerFrame) {
    MainThreadQueue queue;
    int runs = 0;
    // The lambda names itself, so it needs a declared std::function to refer to. A drain that also
    // ran tasks posted during it would never return here.
    std::function<void()> again = [&] {
        ++runs;
        queue.post(again);
    };
    queue.post(again);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(queue.drain(), 1);
        EXPECT_EQ(runs, frame);
    }
}

TEST(MainThreadQueue, AThrowingTaskKeepsTheRestForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([] { throw std::runtime_error("service callback failed"); });
    queue.post([&] { ran.push_back(3); });
    queue.post([&] { ran.push_back(4); });
    EXPECT_THROW(queue.drain(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    queue.post([&] { ran.push_back(5); });
    // Three is tasks 3 and 4, left over from the broken drain, plus the new 5. The thrower is not
    // counted, as it is not run a second time.
    EXPECT_EQ(queue.drain(), 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}

// Service threads post while the main thread keeps draining: nothing is lost or run twice, and
// each thread's tasks run in the order that thread posted them.
TEST(MainThreadQueue, PostsFromManyThreadsAllRunInEachThreadsOrder) {
    MainThreadQueue queue;
    constexpr int threads = 4;
    constexpr int perThread = 2000;
    std::vector<std::vector<int>> seen(threads);  // touched only by drain(), on this thread
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // t and i are copied since the poster may be finished before the task runs.
                queue.post([&seen, t, i] { seen[t].push_back(i); });
            }
            ++finished;
        });
    }
    int total = 0;
    while (finished.load() < threads) {
        total += queue.drain();
    }
    for (auto& p : posters) {
        p.join();
    }
    // A poster raises finished only after its last post, but those posts may land after the loop's
    // last drain, so one more is needed once all have joined.
    total += queue.drain();
    EXPECT_EQ(total, threads * perThread);
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(perThread));
        for (int i = 0; i < perThread; ++i) {
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

}  // namespace
}  // namespace eng
