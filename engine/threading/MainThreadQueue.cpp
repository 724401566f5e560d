#include "engine/threading/MainThreadQueue.h"

#include <iterator>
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
    if (!ENG_ASSERT(!draining_, "MainThreadQueue::drain from inside a task")) return 0;
    {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return 0;
        batch_.swap(tasks_);   // the queue goes on in the batch's old storage
    }
    draining_ = true;
    // Tasks run without the lock held, so they (and other threads) can post freely.
    int ran = 0;
    for (size_t i = 0; i < batch_.size(); ++i) {
        std::function<void()> task = std::move(batch_[i]);
        try {
            task();
        } catch (...) {
            // Keep the rest of this batch, ahead of anything posted since, for the next drain.
            {
                std::lock_guard lock(mutex_);
                tasks_.insert(tasks_.begin(), std::make_move_iterator(batch_.begin() + static_cast<long>(i) + 1),
                              std::make_move_iterator(batch_.end()));
            }
            batch_.clear();
            draining_ = false;
            throw;
        }
        ++ran;
    }
    batch_.clear();
    draining_ = false;
    return ran;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace eng
