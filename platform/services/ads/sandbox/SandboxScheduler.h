#pragma once
// The sandbox networks' own thread and clock. Everything a network reports (a load that finished,
// an ad that opened, a viewer who closed it) is a task run on this thread when its time comes.
//
// Two clocks:
//   Real    real time: the thread sleeps until the next task is due (the desktop while playing)
//   Frames  time moves only when the front end says so: advanceTo(t) runs every task due by t,
//           including tasks those tasks schedule (a task sees the time it was due, and what it
//           schedules counts from there), and returns when they have all run. Tasks run
//           only then, never in the middle of a frame, so a run with the same calls at the same
//           times reports the same things in the same order (the headless driver, and the
//           desktop's screenshot and benchmark tools).
// Tasks due at the same time run in the order they were scheduled.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace adsandbox {

class SandboxScheduler {
public:
    enum class Clock { Real, Frames };

    explicit SandboxScheduler(Clock clock);
    ~SandboxScheduler();
    SandboxScheduler(const SandboxScheduler&) = delete;
    SandboxScheduler& operator=(const SandboxScheduler&) = delete;

    Clock clock() const { return clock_; }
    // Seconds since the scheduler started (Real) or the time last advanced to (Frames). Any thread.
    double now() const;

    // Runs `task` on the sandbox thread `seconds` from now. Any thread.
    void after(double seconds, std::function<void()> task);

    // Frames: moves the clock to `t` (never back) and returns once every task due by then has run.
    // Real: does nothing. Not from the sandbox thread.
    void advanceTo(double t);
    // Frames: runs what is due now, such as what a call between two frames scheduled.
    void settle() { advanceTo(now()); }

    // Ends the thread; tasks not yet run are dropped. Later calls to after() are ignored.
    void stop();
    bool onSandboxThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    struct Task {
        double due;
        long seq;
        std::function<void()> run;
    };
    void loop();
    double nowLocked() const;
    bool dueLocked() const;
    bool mayRunLocked() const { return clock_ == Clock::Real || advancing_; }

    const Clock clock_;
    const std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;    // the thread: a new task, a new time, or stop
    std::condition_variable idle_;    // advanceTo: nothing due is left
    std::vector<Task> tasks_;         // a heap on (due, seq)
    long seq_ = 0;
    double frameTime_ = 0;            // Frames: the time now (a running task's due time while it runs)
    double target_ = 0;               // Frames: the time last advanced to
    bool running_ = false;            // the thread is running a task
    bool advancing_ = false;          // Frames: advanceTo is waiting for the due tasks
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace adsandbox
