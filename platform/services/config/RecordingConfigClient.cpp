/*
 * Puts a recorder between the game and the real client. Each asynchronous call goes straight to
 * inner_; its answer becomes an event, is passed to note_, and only then is the caller's
 * continuation posted to the main-thread queue. The plain reads (info, text, boolean) pass through
 * unnoted, because the fetch and activate events already carry the state they return.
 */
#include "platform/services/config/RecordingConfigClient.h"

#include "engine/threading/MainThreadQueue.h"
#include "platform/services/config/CurlConfigClient.h"

namespace services {

void RecordingConfigClient::checkDependencies(std::function<void(DependencyStatus)> then) {
    inner_.checkDependencies([this, then = std::move(then)](DependencyStatus status) {
        ConfigReplayEvent e;
        e.kind = ConfigReplayEvent::Kind::Check;
        e.status = status;
        note_(e);
        mainThread_.post([then, status] { then(status); });
    });
}

void RecordingConfigClient::fetch(std::chrono::seconds cacheLifetime, std::function<void(TaskState)> then) {
    inner_.fetch(cacheLifetime, [this, then = std::move(then)](TaskState state) {
        ConfigReplayEvent e;
        e.kind = ConfigReplayEvent::Kind::Fetch;
        e.state = state;
        // Read inside the continuation, when inner_ has already recorded this fetch's outcome;
        // read at the call it would still describe the fetch before.
        e.info = inner_.info();
        note_(e);
        mainThread_.post([then, state] { then(state); });
    });
}

RemoteConfigClient::FetchInfo RecordingConfigClient::info() const { return inner_.info(); }

void RecordingConfigClient::activate(std::function<void(bool)> then) {
    inner_.activate([this, then = std::move(then)](bool changed) {
        ConfigReplayEvent e;
        e.kind = ConfigReplayEvent::Kind::Activate;
        e.changed = changed;
        // The whole active set is noted, not the difference, because a replay serves text() and
        // boolean() from this copy alone.
        e.entries = inner_.activeEntries();
        note_(e);
        mainThread_.post([then, changed] { then(changed); });
    });
}

std::string RecordingConfigClient::text(const std::string& key) { return inner_.text(key); }

bool RecordingConfigClient::boolean(const std::string& key) { return inner_.boolean(key); }

}  // namespace services
