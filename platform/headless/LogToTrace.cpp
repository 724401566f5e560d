#include "platform/headless/LogToTrace.h"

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
    stderrWas_ = eng::Log::stderrEnabled();
    eng::Log::setStderrEnabled(false);
    sink_ = eng::Log::addSink([this](eng::LogLevel level, std::string_view line) {
        std::string text(line);
        if (level == eng::LogLevel::Error) {
            std::lock_guard lock(mutex_);
            if (firstError_.empty()) firstError_ = text;
        }
        trace_.log(levelName(level), text);
    });
}

LogToTrace::~LogToTrace() {
    eng::Log::removeSink(sink_);
    eng::Log::setStderrEnabled(stderrWas_);
}

void LogToTrace::mark() {
    std::lock_guard lock(mutex_);
    firstError_.clear();
}

std::string LogToTrace::firstErrorSinceMark() const {
    std::lock_guard lock(mutex_);
    return firstError_;
}

}  // namespace headless
