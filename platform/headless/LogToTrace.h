#pragma once
// While alive, every engine log line becomes a "log" event of the trace instead of a line on
// standard error (the driver's error stream carries only its own one-line errors).
namespace headless {

class Trace;

class LogToTrace {
public:
    explicit LogToTrace(Trace& trace);
    ~LogToTrace();
    LogToTrace(const LogToTrace&) = delete;
    LogToTrace& operator=(const LogToTrace&) = delete;

private:
    Trace& trace_;
    int sink_ = 0;
    bool stderrWas_ = true;
};

}  // namespace headless
