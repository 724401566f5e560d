#pragma once
// The engine's log: plain, warning and error lines. Every line goes to standard error (warnings
// prefixed "[warning] ", errors "[error] ", plain lines as they are) unless standard error is muted,
// and to every installed sink, in the order the sinks were added.
//
// Safe to call from any thread: the ad and remote-configuration services log from their own
// threads. Lines are delivered whole and one at a time, so two threads never interleave inside a
// line. Once removeSink() returns, that sink is never called again, which lets a sink capture
// state that dies right after removal. A sink may log (that line reaches standard error only, so a
// logging sink cannot recurse) and may add or remove sinks.
#include <functional>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int addSink(Sink sink);  // returns an id for removeSink; ids are never reused
    static void removeSink(int id);  // unknown ids are ignored
    static void setStderrEnabled(bool on);
    static bool stderrEnabled();
};

}  // namespace eng

// Tests capture lines through the same header.
#include "engine/log/LogCapture.h"
