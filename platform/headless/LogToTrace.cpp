/*
 * Sends engine log lines to the trace for as long as one object lives: the constructor mutes
 * standard error and adds a sink, and the destructor takes both back.
 */
#include "platform/headless/LogToTrace.h"

#include <string>

#include "engine/log/Log.h"
#include "platform/headless/Trace.h"

namespace headless {

namespace {

const char* levelName(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Info: return "info";
        case eng::LogLevel::Warning: return "warning";
        case eng::LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

LogToTrace::LogToTrace(Trace& trace) : trace_(trace) {
    // Read before muting, or the destructor would restore false.
    stderrWas_ = eng::Log::stderrEnabled();
    eng::Log::setStderrEnabled(false);
    sink_ = eng::Log::addSink(
        [this](eng::LogLevel level, std::string_view line) { trace_.log(levelName(level), std::string(line)); });
}

LogToTrace::~LogToTrace() {
    eng::Log::removeSink(sink_);
    eng::Log::setStderrEnabled(stderrWas_);
}

}  // namespace headless
