/*
 * Runs delayed tasks one at a time on a thread of its own. after() puts them on a heap; loop()
 * takes the earliest one due and runs it with the lock released, so a task may schedule more. On
 * the Frames clock loop() holds back until advanceTo() opens the gate, and advanceTo() waits until
 * nothing due is left or running.
 */
#include "platform/services/ads/sandbox/SandboxScheduler.h"

#include <algorithm>

namespace adsandbox {

namespace {
// Frame times are sums of 1/60 s: a task due "at 1 s" must not miss the 60th frame by a rounding.
constexpr double kSlack = 1e-9;

// The standard heap keeps its greatest element in front, so ordering by "later" puts the earliest
// due there, and the lower seq on a tie.
bool later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
}  // namespace

SandboxScheduler::SandboxScheduler(Clock clock)
    : clock_(clock), start_(std::chrono::steady_clock::now()), thread_([this] { loop(); }) {}

SandboxScheduler::~SandboxScheduler() { stop(); }

double SandboxScheduler::nowLocked() const {
    if (clock_ == Clock::Frames) return frameTime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SandboxScheduler::now() const {
    std::lock_guard lock(mutex_);
    return nowLocked();
}

bool SandboxScheduler::dueLocked() const {
    // Measured against target_, since frameTime_ lags while tasks run. In advanceTo(1), a task due
    // at 0.6 that schedules another 0.3 s on gets that one, due at 0.9, run in the same call.
    const double until = clock_ == Clock::Frames ? target_ : nowLocked();
    return !tasks_.empty() && tasks_.front().due <= until + kSlack;
}

void SandboxScheduler::after(double seconds, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || !task) return;
        tasks_.push_back({nowLocked() + std::max(0.0, seconds), seq_++, std::move(task)});
        std::push_heap(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return later(a, b); });
    }
    wake_.notify_all();
}

void SandboxScheduler::advanceTo(double t) {
    if (clock_ != Clock::Frames) return;
    std::unique_lock lock(mutex_);
    target_ = std::max(target_, t);
    advancing_ = true;
    wake_.notify_all();
    // A running task has left the heap but may still schedule more, so an empty heap is not
    // enough.
    idle_.wait(lock, [this] { return stopping_ || (!running_ && !dueLocked()); });
    advancing_ = false;
    frameTime_ = target_;
}

void SandboxScheduler::loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (mayRunLocked() && dueLocked()) {
            std::pop_heap(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return later(a, b); });
            Task task = std::move(tasks_.back());
            tasks_.pop_back();
            // Frames: a task sees the time it was due, so what it schedules counts from there.
            if (clock_ == Clock::Frames) frameTime_ = std::max(frameTime_, task.due);
            running_ = true;
            lock.unlock();
            task.run();
            task.run = nullptr;   // whatever the task held goes before the lock is taken again
            lock.lock();
            running_ = false;
            continue;
        }
        idle_.notify_all();
        if (clock_ == Clock::Real && !tasks_.empty()) {
            auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(tasks_.front().due));
            wake_.wait_until(lock, due);
        } else {
            wake_.wait(lock);
        }
    }
    idle_.notify_all();
}

void SandboxScheduler::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    // A task that calls stop() cannot join its own thread; a later stop() from elsewhere does.
    if (thread_.joinable() && !onSandboxThread()) thread_.join();
    // Outlives the lock below, so what the dropped tasks hold is destroyed with mutex_ free.
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
}

}  // namespace adsandbox
