#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {

namespace {

struct SinkEntry {
    int id;
    std::shared_ptr<Log::Sink> sink;
};

// Recursive, so a sink that logs or changes the sink list from inside a call does not deadlock.
// Held for the whole delivery of a line: that is what makes removeSink() a hard barrier.
// Both statics are deliberately never destroyed, so a line logged from another static's
// destructor at exit still finds them.
std::recursive_mutex& logMutex() {
    static auto* m = new std::recursive_mutex;
    return *m;
}

std::vector<SinkEntry>& sinks() {
    static auto* list = new std::vector<SinkEntry>;
    return *list;
}

std::atomic<bool> stderrOn{true};
int nextSinkId = 1;  // guarded by logMutex()
thread_local bool delivering = false;

// Clears the re-entry flag even when a sink throws.
struct DeliveryGuard {
    DeliveryGuard() { delivering = true; }
    ~DeliveryGuard() { delivering = false; }
    DeliveryGuard(const DeliveryGuard&) = delete;
    DeliveryGuard& operator=(const DeliveryGuard&) = delete;
};

bool isInstalled(int id) {
    for (const SinkEntry& entry : sinks()) {
        if (entry.id == id) {
            return true;
        }
    }
    return false;
}

const char* prefixFor(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    case LogLevel::Info: break;
    }
    return "";
}

}  // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

void Log::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(logMutex());
    if (stderrOn.load()) {
        // One fwrite per line so the line stays whole even next to other writers of stderr.
        std::string out(prefixFor(level));
        out.append(line);
        out.push_back('\n');
        std::fwrite(out.data(), 1, out.size(), stderr);
        std::fflush(stderr);
    }
    if (delivering) {
        return;  // a line logged by a sink: delivering it to sinks again could recurse forever
    }
    DeliveryGuard guard;
    // Walk a copy, since a sink may add or remove sinks (itself included) while we walk; a sink
    // removed by an earlier one in this same walk is skipped.
    std::vector<SinkEntry> current = sinks();
    for (const SinkEntry& entry : current) {
        if (isInstalled(entry.id)) {
            (*entry.sink)(level, line);
        }
    }
}

int Log::addSink(Sink sink) {
    std::lock_guard lock(logMutex());
    int id = nextSinkId++;
    sinks().push_back({id, std::make_shared<Sink>(std::move(sink))});
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard lock(logMutex());
    auto& list = sinks();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}

void Log::setStderrEnabled(bool on) { stderrOn.store(on); }

bool Log::stderrEnabled() { return stderrOn.load(); }

}  // namespace eng
