#pragma once
// The headless driver's output: one JSON object a line, each starting with "frame" (the frame
// count when it happened; 0 before the first frame) and "event". Lines are written whole and
// flushed at once, so a reader of a pipe sees each event as it happens; services may log from
// their own threads, hence the lock.
#include <atomic>
#include <mutex>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace headless {

class ScriptValue;

class Trace {
public:
    explicit Trace(std::ostream& out) : out_(out) {}

    // The frame that the following events belong to.
    void setFrame(long frame) { frame_.store(frame); }
    long frame() const { return frame_.load(); }

    void scene(const std::string& name);
    void sound(const std::string& clip, float volume, bool loop);
    void haptic(const std::string& preset);
    void log(const std::string& level, const std::string& text);
    void url(const std::string& address);
    void ad(const std::string& network, const std::string& format, const std::string& stage, const std::string& unit);
    void print(const std::string& ref, const ScriptValue& value);
    void fail(int line, const std::string& why);
    // How a replayed session ended, a result line at a time ("run", "412.5"; see RunLog).
    void result(const std::string& name, const std::string& value);
    // A bot's run, once it is over: its figures as the fields of one line.
    void run(const nlohmann::ordered_json& fields);

private:
    nlohmann::ordered_json begin(const char* event) const;
    void emit(const nlohmann::ordered_json& line);

    std::ostream& out_;
    std::mutex mutex_;
    std::atomic<long> frame_{0};
};

}  // namespace headless
