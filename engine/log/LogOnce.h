#pragma once
// A guard for errors that would otherwise repeat every frame (a bad stored value read each frame,
// a missing object a component keeps looking for): the first report of a line is logged, the
// same line again is not. Each guard keeps its own memory, so a component that owns one reports
// again after a scene load makes it afresh; `global()` serves code without an owner and lasts the
// process (tests reset it).
//
// Not for programming errors (those are ENG_ASSERT) and not a way to hide a fault: the caller
// still recovers, and the first line says what was wrong and where. Any thread.
#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_set>

#include "engine/log/Log.h"

namespace eng {

class LogOnce {
public:
    // Logs `line` at `level` unless this guard has logged the same line before; returns whether it
    // was logged now.
    bool write(LogLevel level, std::string_view line);
    bool warning(std::string_view line) { return write(LogLevel::Warning, line); }
    bool error(std::string_view line) { return write(LogLevel::Error, line); }
    void reset();

    static LogOnce& global();

private:
    std::mutex mutex_;
    std::unordered_set<uint64_t> said_;   // hashes of the lines already logged
};

}  // namespace eng
