/*
 * Fetches the configuration document with libcurl on one worker thread and hands the outcome to
 * the main thread's queue. fetch() leaves a job for run(), which calls transfer() and posts
 * finish(); finish() records the outcome and keeps a good document aside until activate() makes it
 * the one that text() and boolean() read. The mutex guards only the job, busy_ and stopping_. The
 * fetch information and both sets of entries have no lock, so the public operations belong on the
 * thread that runs the queue.
 */
#include "platform/services/config/CurlConfigClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/log/Log.h"
#include "engine/threading/MainThreadQueue.h"
#include "platform/services/config/RetryAfter.h"

namespace services {

namespace {

constexpr const char* kLogPrefix = "remote configuration: ";

bool curlStarted() {
    // The static runs libcurl's global start once per process, even with several clients, and
    // keeps the result, so a failed start is not tried again.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

// Points into the Transfer and is read by writeBody() during curl_easy_perform, so both must
// outlive that call.
struct Sink {
    std::string* body;
    std::size_t max;
    bool* tooLarge;
};

// Caps the document as it arrives: a byte past the limit ends the transfer at once.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->max) {
        *sink->tooLarge = true;
        // Taking fewer bytes than offered makes libcurl stop with a write error; the flag tells
        // finish() the real cause.
        return 0;
    }
    sink->body->append(data, n);
    return n;
}

// Ends a transfer early when the client is going away.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A result other than 0 makes libcurl abort. The flag is atomic because the destructor sets it
    // while the worker reads it.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}


}  // namespace

std::string CurlConfigClient::bundledUrl(const std::filesystem::path& contentDir) {
    return ConfigAddress::fileUrl(contentDir / BundledFile);
}

CurlConfigClient::CurlConfigClient(eng::MainThreadQueue& mainThread, Options options)
    : mainThread_(mainThread), options_(std::move(options)) {
    address_ = ConfigAddress::parse(options_.url, addressError_);
    curlReady_ = curlStarted();
    // Started last, because run() reads the address set above.
    worker_ = std::thread([this] { run(); });
}

// stopping_ ends the wait in run() and is set under the mutex, so the worker cannot miss it
// between its test and its sleep. abandon_ ends a transfer under way through progress(). The join
// comes last, as the worker uses members until it returns.
CurlConfigClient::~CurlConfigClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    abandon_ = true;
    wake_.notify_all();
    worker_.join();
}

CurlConfigClient::Clock::time_point CurlConfigClient::now() const {
    return options_.clock ? options_.clock() : Clock::now();
}

// Used from both threads. The queue may outlive the client, so the task holds a weak pointer and
// does nothing once the client is gone; that is why finish() can be posted with a bare this.
void CurlConfigClient::post(std::function<void()> task) {
    std::weak_ptr<Alive> alive = alive_;
    mainThread_.post([alive, task = std::move(task)] {
        if (alive.lock()) task();
    });
}

// ---------------------------------------------------------------- operations

void CurlConfigClient::checkDependencies(std::function<void(DependencyStatus)> then) {
    DependencyStatus status = DependencyStatus::Available;
    std::string why;
    // The empty address is tested first, since parse() refuses it too and it would otherwise count
    // as invalid instead of missing.
    if (options_.url.empty()) {
        status = DependencyStatus::UnavailableMissing;
        why = "no address to fetch from";
    } else if (!address_) {
        status = DependencyStatus::UnavailableInvalid;
        why = addressError_;
    } else if (!curlReady_) {
        status = DependencyStatus::UnavailableOther;
        why = "libcurl would not start";
    }
    post([status, why, then = std::move(then)] {
        if (!why.empty()) eng::Log::warning(kLogPrefix + why);
        then(status);
    });
}

// Answers through the queue in each case, so the continuation does not run inside this call. The
// early returns cover a client that cannot fetch, a fetch already under way, a throttling period
// and a result that is still fresh.
void CurlConfigClient::fetch(std::chrono::seconds cacheLifetime, std::function<void(TaskState)> then) {
    if (!address_ || !curlReady_) {
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.lastFetchFailureReason = FailureReason::Error;
        post([then = std::move(then)] { then(TaskState::Faulted); });
        return;
    }
    // One fetch at a time: the second caller is cancelled, while the first goes on and gets its
    // own answer. This also keeps the single job_ slot from being overwritten.
    if (info_.lastFetchStatus == FetchStatus::Pending) {
        post([then = std::move(then)] { then(TaskState::Cancelled); });
        return;
    }
    const Clock::time_point at = now();
    if (info_.lastFetchStatus == FetchStatus::Failure && info_.lastFetchFailureReason == FailureReason::Throttled &&
        at < info_.throttledEndTime) {
        post([then = std::move(then)] { then(TaskState::Faulted); });   // the service is not asked meanwhile
        return;
    }
    // With a lifetime of 3600 s and a success at 12:00:00, a call at 12:59:59 completes without a
    // transfer and one at 13:00:00 starts one. A lifetime of 0 skips this test, and so does a
    // failure since that success.
    if (cacheLifetime.count() > 0 && info_.lastFetchStatus == FetchStatus::Success &&
        at < info_.fetchTime + cacheLifetime) {
        post([then = std::move(then)] { then(TaskState::Completed); });
        return;
    }
    info_.lastFetchStatus = FetchStatus::Pending;
    {
        std::lock_guard lock(mutex_);
        job_ = Job{std::move(then)};
    }
    wake_.notify_all();
}

void CurlConfigClient::activate(std::function<void(bool)> then) {
    bool changed = false;
    if (fetched_) {
        // Compared before the move empties fetched_. With nothing fetched since the last call, the
        // active values stay and the answer is false.
        changed = *fetched_ != active_;
        active_ = std::move(*fetched_);
        fetched_.reset();
    }
    post([changed, then = std::move(then)] { then(changed); });
}

std::string CurlConfigClient::text(const std::string& key) { return ConfigDocument::text(active_, key); }

bool CurlConfigClient::boolean(const std::string& key) { return ConfigDocument::boolean(active_, key); }

// Waits until the worker has neither a waiting nor a running job, and gives false if the cap
// passes first. Addresses on the network return true at once without waiting. The continuation
// still has to be run from the main thread's queue.
bool CurlConfigClient::settleLocalWork(std::chrono::milliseconds cap) {
    if (!address_ || !address_->local()) return true;
    std::unique_lock lock(mutex_);
    return settled_.wait_for(lock, cap, [this] { return !job_ && !busy_; });
}

// ---------------------------------------------------------------- worker

void CurlConfigClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || job_; });
            // Tested before the job is taken, so a job that has not started is dropped at
            // shutdown.
            if (stopping_) return;
            job = std::move(*job_);
            job_.reset();
            busy_ = true;
        }
        // Runs without the mutex, or the destructor would block on it before it could set
        // abandon_.
        Transfer t = transfer();
        {
            std::lock_guard lock(mutex_);
            // Clearing busy_ and posting happen under one lock, so when settleLocalWork() sees the
            // worker idle, finish() is already in the queue.
            busy_ = false;
            if (stopping_) return;   // abandoned: the continuation goes with the client
            // Captured values are const inside the posted lambda; behind a pointer the
            // continuation can still be moved out.
            auto then = std::make_shared<std::function<void(TaskState)>>(std::move(job.then));
            post([this, t = std::move(t), then] { finish(t, std::move(*then)); });
        }
        settled_.notify_all();
    }
}

CurlConfigClient::Transfer CurlConfigClient::transfer() {
    Transfer t;
    if (address_->local()) {
        // Opening a pipe waits for a writer, for ever, and the client could never be stopped.
        std::error_code ec;
        auto type = std::filesystem::status(address_->file(), ec).type();
        // A missing file passes, and libcurl reports it with its own error. A directory is refused
        // here. Links are followed, so the type is that of their target.
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
            t.curlCode = CURLE_READ_ERROR;
            t.curlError = "not a regular file";
            return t;
        }
    }
    CURL* h = curl_easy_init();
    if (!h) {
        t.curlCode = CURLE_FAILED_INIT;
        t.curlError = "libcurl could not make a transfer";
        return t;
    }
    char error[CURL_ERROR_SIZE] = {0};
    Sink sink{&t.body, options_.maxBytes, &t.tooLarge};
    curl_easy_setopt(h, CURLOPT_URL, address_->url().c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a redirect cannot lead from a server to a local file.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which do not suit a transfer on a worker
    // thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Skyvolt/" SKYVOLT_VERSION);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    // libcurl calls progress() only when this is 0; otherwise abandon_ would go unseen.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &abandon_);

    const CURLcode code = curl_easy_perform(h);
    t.curlCode = code;
    // libcurl does not fill the buffer for each error, so its general text for the code stands in.
    if (code != CURLE_OK) t.curlError = error[0] ? error : curl_easy_strerror(code);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &t.status);
    curl_header* retry = nullptr;
    // Request -1 is the last one, so after redirects the header comes from the final answer. It
    // belongs to the handle and must be read before the cleanup.
    if (curl_easy_header(h, "Retry-After", 0, CURLH_HEADER, -1, &retry) == CURLHE_OK && retry && retry->value)
        t.retryAfter = retry->value;
    curl_easy_cleanup(h);
    return t;
}

// ---------------------------------------------------------------- outcome

void CurlConfigClient::finish(const Transfer& t, std::function<void(TaskState)> then) {
    const Clock::time_point at = now();
    const std::string where = kLogPrefix + address_->shown() + ": ";
    auto fail = [&](FailureReason reason, const std::string& why) {
        info_.lastFetchStatus = FetchStatus::Failure;
        info_.lastFetchFailureReason = reason;
        if (!why.empty()) eng::Log::warning(where + why);
        then(TaskState::Faulted);
    };

    // The order of the tests matters. An oversized document also shows up as a write error, so it
    // is tested before the curl code.
    if (t.tooLarge) return fail(FailureReason::Invalid, "the document is larger than " +
                                                            std::to_string(options_.maxBytes / 1024) + " KiB");
    // Also before the curl code, so a 429 whose body broke off still counts as throttled. The
    // empty reason means no warning is logged, and fetch() refuses calls until the time set here.
    if (t.status == 429 || t.status == 503) {
        info_.throttledEndTime = RetryAfter::until(t.retryAfter, at);
        return fail(FailureReason::Throttled, "");
    }
    if (t.curlCode != CURLE_OK) {
        if (t.curlCode == CURLE_OPERATION_TIMEDOUT)
            return fail(FailureReason::Error, "no whole answer within " + std::to_string(options_.timeout.count()) +
                                                  " ms (" + t.curlError + ")");
        return fail(FailureReason::Error, t.curlError);
    }
    // libcurl gives a file transfer no response code, so 0 is the good value there.
    const bool read = address_->local() ? t.status == 0 : t.status >= 200 && t.status < 300;
    if (!read) return fail(FailureReason::Error, "the server answered HTTP " + std::to_string(t.status));
    std::string why;
    std::optional<ConfigDocument::Entries> entries = ConfigDocument::parse(t.body, why);
    if (!entries) return fail(FailureReason::Invalid, "invalid document: " + why);

    // Replaces a document fetched earlier but not yet activated; the active values do not change
    // here.
    fetched_ = std::move(*entries);
    info_.lastFetchStatus = FetchStatus::Success;
    info_.lastFetchFailureReason = FailureReason::None;
    info_.fetchTime = at;
    // Called last, when the status is no longer pending, so the continuation can activate or start
    // another fetch right away.
    then(TaskState::Completed);
}

}  // namespace services
