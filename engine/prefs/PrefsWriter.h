#pragma once
// The prefs store's writer thread: takes the bytes of one save at a time from the main thread and
// writes them (see AtomicFile), so no disk work, fsync included, happens in a frame. The thread
// starts with the first save, so a store that never saves never has one.
//
// The outcome of each save goes to `report`, called on the writer thread as the writer goes idle
// (under its lock, so `report` must only hand the outcome on: the store posts it to its
// main-thread queue). Only one save is with the writer at a time (submit() while
// busy() is a programming error): the store coalesces the changes made meanwhile into the next.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class FileOps;

class PrefsWriter {
public:
    struct Job {
        std::string bytes;
        uint64_t version = 0;
        bool keepBackup = false;                 // the file there now is a good one of ours
        std::optional<std::string> asideReason;  // a bad file there must be set aside first, and why
    };
    struct Outcome {
        uint64_t version = 0;
        bool saved = false;
        bool asideDone = false;  // the bad file is out of the way (or was already gone)
        std::string error;
        std::vector<std::string> warnings;
    };
    using Report = std::function<void(Outcome)>;

    PrefsWriter(std::filesystem::path file, FileOps& ops, Report report);
    ~PrefsWriter();  // finishes the save in hand, then stops the thread
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Main thread. Swaps `job.bytes` with a buffer of the writer's, so a steady save allocates
    // nothing; `job.bytes` comes back holding the bytes of an earlier save.
    void submit(Job& job);
    bool busy() const;
    void waitIdle();  // until the save in hand is written and reported

private:
    void run();
    Outcome save(const Job& job);

    const std::filesystem::path file_;
    FileOps& ops_;
    const Report report_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Job slot_;             // the job handed over, until the thread takes it
    bool hasJob_ = false;
    bool busy_ = false;    // from submit() until its outcome is reported
    bool stop_ = false;
    Job working_;          // the thread's own
    std::thread thread_;
};

}  // namespace eng
