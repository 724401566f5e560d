/*
 * Records log lines through a sink that lives as long as the object, with a mutex guarding the
 * list against logging threads.
 */
#include "engine/log/LogCapture.h"

namespace eng {

LogCapture::LogCapture(bool muteStderr) : restoreStderr_(Log::stderrEnabled()) {
    if (muteStderr) {
        Log::setStderrEnabled(false);
    }
    sinkId_ = Log::addSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Removal comes first: once it returns, no callback can touch the members about to be
    // destroyed.
    Log::removeSink(sinkId_);
    Log::setStderrEnabled(restoreStderr_);
}

// Takes no lock, so read it only after the logging threads finish.
const std::vector<LogCapture::Line>& LogCapture::lines() const { return lines_; }

std::vector<LogCapture::Line> LogCapture::snapshot() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace eng
