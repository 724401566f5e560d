#pragma once
// Hands the results of outside services (ads, remote configuration, push messages), which arrive
// on their own threads, to the main thread. The frame loop drains the queue at the start of each
// frame, so a service callback never runs in the middle of a frame.
//
// drain() runs exactly the tasks posted before it began, in posting order; a task posted while
// draining (by a task or by another thread) waits for the next drain, so a task that re-posts
// itself cannot stall a frame. If a task throws, the tasks after it stay queued for the next
// drain and the exception propagates. The queue and the batch being run swap their storage, so a
// drain allocates nothing once both have held as many tasks as a frame brings.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    void post(std::function<void()> task);  // any thread; an empty task is a programming error
    int drain();                            // main thread, not from inside a task; how many ran
    std::size_t pending() const;            // any thread

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::vector<std::function<void()>> batch_;   // main thread only: the drain in progress
    bool draining_ = false;
};

}  // namespace eng
