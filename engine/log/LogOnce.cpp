/*
 * Logs a line only when its hash is new to the set.
 */
#include "engine/log/LogOnce.h"

#include <functional>
#include <string>

namespace eng {

bool LogOnce::write(LogLevel level, std::string_view line) {
    {
        std::lock_guard lock(mutex_);
        // The level flips high bits (Warning is 1 and flips bit 61), so the same text counts
        // separately per level.
        const uint64_t key = std::hash<std::string_view>{}(line) ^ (uint64_t(level) << 61);
        if (!said_.insert(key).second) return false;
    }
    // Runs outside the lock, so a sink may use this guard.
    Log::write(level, line);
    return true;
}

void LogOnce::reset() {
    std::lock_guard lock(mutex_);
    said_.clear();
}

LogOnce& LogOnce::global() {
    static LogOnce once;
    return once;
}

}  // namespace eng
