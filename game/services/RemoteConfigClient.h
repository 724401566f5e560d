#pragma once
// What the game asks of the remote-configuration service. The front end provides one
// (`World::provide<RemoteConfigClient>`); RConfig asks for it with `World::service`, and a world
// without one counts as the dependency missing.
//
// The service holds a document of keys and text values. A fetch brings the latest document from
// the service into a "fetched" set; activation makes the fetched set the one that the reads see.
// Until the first activation every key reads as absent.
//
// Threads. Every operation is called on the main thread and returns at once; the asynchronous ones
// take a continuation, which the client runs on the main thread (through the world's main-thread
// queue) once the work has ended, never inside the call that started it. The client does its
// network work on a thread of its own.
#include <chrono>
#include <functional>
#include <string>

#include "game/services/DependencyStatus.h"

class RemoteConfigClient {
public:
    using Clock = std::chrono::system_clock;

    // How an asynchronous operation ended. A fetch that failed (throttled, an error, a bad document)
    // is Faulted; one that was not carried out because another is still running is Cancelled.
    enum class TaskState { Completed, Faulted, Cancelled };

    enum class FetchStatus { Success, Failure, Pending };
    enum class FailureReason { None, Invalid, Throttled, Error };
    struct FetchInfo {
        // Pending while a fetch is running; else how the last one ended (Failure before any).
        FetchStatus lastFetchStatus = FetchStatus::Failure;
        FailureReason lastFetchFailureReason = FailureReason::None;
        Clock::time_point throttledEndTime{};   // when a throttled client may fetch again
        Clock::time_point fetchTime{};          // the last successful fetch
    };

    virtual ~RemoteConfigClient() = default;

    // Whether the client could start and its service's address has a supported form.
    virtual void checkDependencies(std::function<void(DependencyStatus)> then) = 0;
    // Asks the service for the document. With a cache lifetime of zero it always asks; otherwise a
    // document fetched less than `cacheLifetime` ago counts as fresh. While a throttling period
    // runs, the service is not asked and the fetch fails, throttled.
    virtual void fetch(std::chrono::seconds cacheLifetime, std::function<void(TaskState)> then) = 0;
    virtual FetchInfo info() const = 0;
    // Makes the fetched values the active ones; `then` learns whether anything changed.
    virtual void activate(std::function<void(bool changed)> then) = 0;

    // The active value of a key, as the service holds it: a text, the empty text when absent.
    virtual std::string text(const std::string& key) = 0;
    // The same read as a boolean: "true"/"false", "1"/"0", "yes"/"no", "on"/"off", in any letter
    // case; the empty text is false; any other text is false too, with one warning naming the key.
    virtual bool boolean(const std::string& key) = 0;
};
