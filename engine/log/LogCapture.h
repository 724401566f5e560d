#pragma once
// Collects every log line while alive, for tests that check what was logged. By default it also
// mutes standard error for its lifetime (the previous setting comes back on destruction), so an
// expected error does not clutter the test output. Lines from any thread are collected; read them
// once the logging threads are done.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace eng {

class LogCapture {
public:
    explicit LogCapture(bool muteStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const;
    // A copy of the lines so far, safe to take while other threads still log.
    std::vector<Line> snapshot() const;
    bool contains(std::string_view fragment) const;  // any captured line holds the fragment
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sinkId_ = 0;
    bool restoreStderr_ = true;
};

}  // namespace eng
