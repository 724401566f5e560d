#pragma once
// The remote-configuration client over libcurl: fetches the configuration document (see
// ConfigDocument) from an http://, https:// or file:// address on a worker thread of its own, and
// hands every result to the main thread through the world's main-thread queue.
//
// A fetch's outcome:
//   2xx (or a file read) with a valid document     success
//   429 or 503                                     failure, throttled until Retry-After (60 s without)
//   any other status, a network error, a time-out  failure, error
//   a document that does not parse, or > 64 KiB     failure, invalid (the size is capped as it arrives)
//   asked while another fetch runs                  pending (the new fetch is cancelled)
// Every failure but throttling logs one warning naming the address and what went wrong. HTTPS is
// verified against the system's CA store (libcurl's default); redirects may only lead to http:// or
// https:// addresses.
//
// Threads: every public call is made on the main thread, and the fetch information and the values
// belong to it; only the transfer runs on the worker. The client must be destroyed before the
// queue's world (a transfer still running is abandoned and its continuation dropped).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/services/RemoteConfigClient.h"
#include "platform/services/config/ConfigAddress.h"
#include "platform/services/config/ConfigDocument.h"

namespace eng {
class MainThreadQueue;
}

namespace services {

class CurlConfigClient : public RemoteConfigClient {
public:
    struct Options {
        std::string url;
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds timeout{10000};   // the whole fetch
        std::size_t maxBytes = 64 * 1024;
        // "Now", read on the main thread only: the time of a fetch and the base of a throttling
        // period. The headless driver gives a scripted clock, so that its trace repeats.
        std::function<Clock::time_point()> clock;
    };

    static constexpr const char* BundledFile = "remote-config.json";
    // The default address: the file:// address of the content folder's own document, so that a
    // fresh machine needs no server.
    static std::string bundledUrl(const std::filesystem::path& contentDir);

    CurlConfigClient(eng::MainThreadQueue& mainThread, Options options);
    ~CurlConfigClient() override;
    CurlConfigClient(const CurlConfigClient&) = delete;
    CurlConfigClient& operator=(const CurlConfigClient&) = delete;

    void checkDependencies(std::function<void(DependencyStatus)> then) override;
    void fetch(std::chrono::seconds cacheLifetime, std::function<void(TaskState)> then) override;
    FetchInfo info() const override { return info_; }
    void activate(std::function<void(bool changed)> then) override;
    std::string text(const std::string& key) override;
    bool boolean(const std::string& key) override;
    // Every active value (a recording keeps what the game was given).
    const ConfigDocument::Entries& activeEntries() const { return active_; }

    // Blocks until a fetch from a file:// address has handed its result to the main-thread queue,
    // for at most `cap`; a fetch over the network is not waited for. The headless driver calls it
    // before each frame, so that local work always lands in the same frame. False when the cap ran out.
    bool settleLocalWork(std::chrono::milliseconds cap);

    // What a transfer brought back, as the worker saw it.
    struct Transfer {
        int curlCode = 0;            // CURLE_OK is 0
        std::string curlError;
        long status = 0;             // HTTP status; 0 for a file
        bool tooLarge = false;
        std::optional<std::string> retryAfter;
        std::string body;
    };

private:
    struct Job {
        std::function<void(TaskState)> then;
    };
    // Shared with the continuations posted to the main thread, which find it gone once the client is.
    struct Alive {};

    void run();
    Transfer transfer();
    // On the main thread: records the outcome of a transfer, then continues.
    void finish(const Transfer& t, std::function<void(TaskState)> then);
    void post(std::function<void()> task);
    Clock::time_point now() const;

    eng::MainThreadQueue& mainThread_;
    const Options options_;
    std::optional<ConfigAddress> address_;
    std::string addressError_;
    bool curlReady_ = false;

    // Main thread only.
    FetchInfo info_;
    std::optional<ConfigDocument::Entries> fetched_;
    ConfigDocument::Entries active_;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::optional<Job> job_;
    bool busy_ = false;        // a job taken and not yet handed back
    bool stopping_ = false;
    std::atomic<bool> abandon_{false};   // read by a running transfer, which then ends early
    std::thread worker_;
};

}  // namespace services
