#pragma once
// Hands the results of outside services (ads, remote configuration, push messages), which arrive
// on their own threads, to the main thread. The frame loop drains the queue at the start of each
// frame, so a service callback never runs in the middle of a frame.
//
// drain() runs exactly the tasks posted before it began, in posting order; a task posted while
// draining (by a task or by another thread) waits for the next drain, so a task that re-posts
// itself cannot stall a frame. If a task throws, the tasks after it stay queued for the next
// drain and the exception propagates.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace eng {

class MainThreadQueue {
public:
    void post(std::function<void()> task);  // any thread; an empty task is a programming error
    int drain();                            // main thread; returns how many tasks ran
    std::size_t pending() const;            // any thread

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace eng
