/*
 * Answers the game's configuration calls from a recorded list instead of a service. A call takes
 * the front of answers_ if its kind matches, and queues a Waiting entry with the recorded frame.
 * release() later moves the due entries to the main-thread queue, where one drain applies the
 * state and the next runs the game's continuation. Both queues are strictly first in, first out,
 * so the order of the calls decides which answer each one gets.
 */
#include "platform/services/config/ReplayedConfigClient.h"

#include "engine/log/Log.h"
#include "engine/threading/MainThreadQueue.h"

namespace services {

using Kind = ConfigReplayEvent::Kind;

ReplayedConfigClient::ReplayedConfigClient(eng::MainThreadQueue& mainThread, std::vector<Answer> answers)
    : mainThread_(mainThread), answers_(answers.begin(), answers.end()) {}

// Destroying alive_ is what turns hand-overs still in the main-thread queue into no-ops.
ReplayedConfigClient::~ReplayedConfigClient() = default;

// Only peeks: the caller must copy what it needs before it pops, since the pointer refers to the
// front element. On a mismatch the front answer stays, so a later call of the right kind can still
// take it.
const ReplayedConfigClient::Answer* ReplayedConfigClient::next(Kind kind) {
    if (answers_.empty() || answers_.front().event.kind != kind) {
        eng::Log::error(std::string("replay: the game asks the remote configuration to ") +
                        ConfigReplayEvent::kindName(kind) + ", which the recording " +
                        (answers_.empty() ? std::string("has no more answers for")
                                          : std::string("answers with a ") +
                                                ConfigReplayEvent::kindName(answers_.front().event.kind)) +
                        ": the replay has gone another way");
        return nullptr;
    }
    return &answers_.front();
}

void ReplayedConfigClient::checkDependencies(std::function<void(DependencyStatus)> then) {
    const Answer* a = next(Kind::Check);
    const DependencyStatus status = a ? a->event.status : DependencyStatus::UnavailableOther;
    // Without an answer the frame is 0, so the failure is due at the next release() once the
    // entries ahead of it have gone.
    waiting_.push_back({a ? a->frame : 0, {}, [then = std::move(then), status] { then(status); }});
    if (a) answers_.pop_front();
}

void ReplayedConfigClient::fetch(std::chrono::seconds, std::function<void(TaskState)> then) {
    const Answer* a = next(Kind::Fetch);
    FetchInfo info = info_;
    TaskState state = TaskState::Faulted;
    if (a) {
        info = a->event.info;
        state = a->event.state;
    } else {
        // Only the status and the reason change; the other fields keep what info_ held at the time
        // of the call.
        info.lastFetchStatus = FetchStatus::Failure;
        info.lastFetchFailureReason = FailureReason::Error;
    }
    // As the real client does: the fetch information is what the answer brought once it is in.
    waiting_.push_back({a ? a->frame : 0, [this, info] { info_ = info; }, [then = std::move(then), state] { then(state); }});
    if (a) answers_.pop_front();
}

void ReplayedConfigClient::activate(std::function<void(bool)> then) {
    const Answer* a = next(Kind::Activate);
    bool changed = false;
    if (a) {
        changed = a->event.changed;
        // The values are readable as soon as the call is made; only the continuation waits for its
        // frame. Without an answer the old values stay and `changed` is false.
        active_ = a->event.entries;
        answers_.pop_front();
    }
    waiting_.push_back({a ? a->frame : 0, {}, [then = std::move(then), changed] { then(changed); }});
}

void ReplayedConfigClient::release(long frame) {
    // Stops at the first entry not yet due. With frames 10, 12 and 15 waiting, release(12) posts
    // two and leaves the third; an entry behind one that is not due waits too, whatever its own
    // frame.
    while (!waiting_.empty() && waiting_.front().frame <= frame) {
        // The recording's client answered in this frame's drain and the game heard it in the
        // next; the hand-over goes through the same two drains.
        std::weak_ptr<int> alive = alive_;
        Waiting w = std::move(waiting_.front());
        mainThread_.post([this, alive, answer = std::move(w.answer), handOver = std::move(w.handOver)]() mutable {
            if (alive.expired()) return;
            if (answer) answer();
            mainThread_.post([alive, handOver = std::move(handOver)] {
                if (!alive.expired()) handOver();
            });
        });
        waiting_.pop_front();
    }
}

}  // namespace services
