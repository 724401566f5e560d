#include "engine/threading/MainThreadQueue.h"

#include <utility>

#include "engine/log/Assert.h"

namespace eng {

void MainThreadQueue::post(std::function<void()> task) {
    // Dropped here rather than thrown at drain time, on the main thread, far from the caller.
    if (!ENG_ASSERT(task, "MainThreadQueue::post: empty task")) return;
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

int MainThreadQueue::drain() {
    {
        // Most frames have nothing queued; an empty deque still allocates, so do not make one.
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return 0;
    }
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // Tasks run without the lock held, so they (and other threads) can post freely.
    int ran = 0;
    while (!batch.empty()) {
        std::function<void()> task = std::move(batch.front());
        batch.pop_front();
        try {
            task();
        } catch (...) {
            // Keep the rest of this batch, ahead of anything posted since, for the next drain.
            std::lock_guard lock(mutex_);
            while (!batch.empty()) {
                tasks_.push_front(std::move(batch.back()));
                batch.pop_back();
            }
            throw;
        }
        ++ran;
    }
    return ran;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace eng
