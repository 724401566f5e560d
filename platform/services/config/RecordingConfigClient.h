#pragma once
// The remote configuration of a session being recorded: the real client, whose every answer is
// noted (as a ConfigReplayEvent, through `note`) when it reaches the main thread, and handed to
// the game one drain later. A replay (ReplayedConfigClient) hands over the noted answers the same
// way, at the same frames: so both place the game's continuation at the same point of the
// main-thread queue, however long the service took to answer.
#include <functional>

#include "game/services/RemoteConfigClient.h"
#include "platform/services/config/ConfigReplayEvent.h"

namespace eng {
class MainThreadQueue;
}

namespace services {

class CurlConfigClient;

class RecordingConfigClient : public RemoteConfigClient {
public:
    using Note = std::function<void(const ConfigReplayEvent&)>;

    RecordingConfigClient(CurlConfigClient& inner, eng::MainThreadQueue& mainThread, Note note)
        : inner_(inner), mainThread_(mainThread), note_(std::move(note)) {}

    void checkDependencies(std::function<void(DependencyStatus)> then) override;
    void fetch(std::chrono::seconds cacheLifetime, std::function<void(TaskState)> then) override;
    FetchInfo info() const override;
    void activate(std::function<void(bool changed)> then) override;
    std::string text(const std::string& key) override;
    bool boolean(const std::string& key) override;

private:
    CurlConfigClient& inner_;
    eng::MainThreadQueue& mainThread_;
    Note note_;
};

}  // namespace services
