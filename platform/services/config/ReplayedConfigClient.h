#pragma once
// The remote configuration of a replay: no service is asked. Each of the game's calls takes the
// next answer the recording noted for that call (RecordingConfigClient), and hands it over at the
// frame it came then: the driver calls release(F) before frame F runs, and the answer reaches the
// game one drain later, as in the recording. The values the game reads are those the recording's
// activation made active.
//
// A call the recording has no answer for, or one of another kind, means the replay has gone
// another way than the session: it is logged as an error (which the replay's result check then
// reports) and answered as a failure.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "game/services/RemoteConfigClient.h"
#include "platform/services/config/ConfigDocument.h"
#include "platform/services/config/ConfigReplayEvent.h"

namespace eng {
class MainThreadQueue;
}

namespace services {

class ReplayedConfigClient : public RemoteConfigClient {
public:
    struct Answer {
        long frame = 0;
        ConfigReplayEvent event;
    };

    ReplayedConfigClient(eng::MainThreadQueue& mainThread, std::vector<Answer> answers);
    ~ReplayedConfigClient() override;

    void checkDependencies(std::function<void(DependencyStatus)> then) override;
    void fetch(std::chrono::seconds cacheLifetime, std::function<void(TaskState)> then) override;
    FetchInfo info() const override { return info_; }
    void activate(std::function<void(bool changed)> then) override;
    std::string text(const std::string& key) override { return ConfigDocument::text(active_, key); }
    bool boolean(const std::string& key) override { return ConfigDocument::boolean(active_, key); }

    // Hands over every answer due by `frame` whose call has been made.
    void release(long frame);

private:
    struct Waiting {
        long frame;
        std::function<void()> answer;     // in the drain of `frame`, as the client took the answer in
        std::function<void()> handOver;   // in the drain after, as the game heard it
    };
    // The next recorded answer, if it is one of `kind`.
    const Answer* next(ConfigReplayEvent::Kind kind);

    eng::MainThreadQueue& mainThread_;
    std::deque<Answer> answers_;
    std::deque<Waiting> waiting_;
    FetchInfo info_;
    ConfigDocument::Entries active_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
