#pragma once
// While alive, every engine log line becomes a "log" event of the trace instead of a line on
// standard error (the driver's error stream carries only its own one-line errors). It also keeps
// the first error line since mark(), which is the line a failed content load logged.
#include <mutex>
#include <string>

namespace headless {

class Trace;

class LogToTrace {
public:
    explicit LogToTrace(Trace& trace);
    ~LogToTrace();
    LogToTrace(const LogToTrace&) = delete;
    LogToTrace& operator=(const LogToTrace&) = delete;

    void mark();
    std::string firstErrorSinceMark() const;

private:
    Trace& trace_;
    int sink_ = 0;
    bool stderrWas_ = true;
    mutable std::mutex mutex_;
    std::string firstError_;
};

}  // namespace headless
