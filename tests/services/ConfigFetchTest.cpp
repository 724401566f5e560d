// The remote-configuration client against a real HTTP server in the test, on loopback, and against
// files: what each answer makes of the fetch, and that the results come through the main-thread
// queue only.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/log/LogCapture.h"
#include "engine/threading/MainThreadQueue.h"
#include "platform/services/config/ConfigAddress.h"
#include "platform/services/config/CurlConfigClient.h"
#include "tests/services/LoopbackHttp.h"

namespace {

namespace fs = std::filesystem;
using services::CurlConfigClient;
using Client = RemoteConfigClient;
using Clock = Client::Clock;
using test_services::LoopbackHttp;

const Clock::time_point kNow = Clock::from_time_t(1767225600);   // 2026-01-01 00:00:00 UTC
const std::string kDocument = R"({"entries": {"_Android_ShowAds": "true", "Ask_Review_Counter": "5"}})";

// A latch a handler waits on until the test opens it (or the test ends).
class Gate {
public:
    void wait() {
        std::unique_lock lock(m_);
        cv_.wait_for(lock, std::chrono::seconds(20), [&] { return open_; });
    }
    void open() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

class ConfigFetchTest : public ::testing::Test {
protected:
    ~ConfigFetchTest() override { gate.open(); }

    std::unique_ptr<CurlConfigClient> client(const std::string& url, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        CurlConfigClient::Options o;
        o.url = url;
        o.timeout = timeout;
        o.clock = [] { return kNow; };
        return std::make_unique<CurlConfigClient>(queue, std::move(o));
    }
    // Drains the queue as frames would until `done`, for at most 15 s of real time.
    template <class Pred>
    bool drainUntil(Pred done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            queue.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    struct Outcome {
        Client::TaskState state = Client::TaskState::Cancelled;
        Client::FetchInfo info;
    };
    Outcome fetch(CurlConfigClient& c) {
        std::optional<Client::TaskState> state;
        c.fetch(std::chrono::seconds(0), [&](Client::TaskState s) { state = s; });
        EXPECT_FALSE(state) << "a continuation runs from the queue, never inside the call";
        EXPECT_TRUE(drainUntil([&] { return state.has_value(); })) << "the fetch never ended";
        return {state.value_or(Client::TaskState::Cancelled), c.info()};
    }
    void activate(CurlConfigClient& c) {
        bool done = false;
        c.activate([&](bool) { done = true; });
        ASSERT_TRUE(drainUntil([&] { return done; }));
    }

    eng::MainThreadQueue queue;
    eng::LogCapture capture;
    Gate gate;   // outlives the server, whose handlers may be waiting on it
    LoopbackHttp http;
};

// ---------------------------------------------------------------- answers

TEST_F(ConfigFetchTest, EachAnswerGivesItsOutcome) {
    using S = Client::FetchStatus;
    using R = Client::FailureReason;
    using T = Client::TaskState;
    auto& svr = http.server();
    svr.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content(kDocument, "application/json"); });
    svr.Get("/busy-for", [](const httplib::Request&, httplib::Response& r) {
        r.status = 429;
        r.set_header("Retry-After", "120");
    });
    svr.Get("/busy", [](const httplib::Request&, httplib::Response& r) { r.status = 429; });
    svr.Get("/down-until", [](const httplib::Request&, httplib::Response& r) {
        r.status = 503;
        r.set_header("Retry-After", "Thu, 01 Jan 2026 01:00:00 GMT");
    });
    svr.Get("/broken", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
    svr.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
        gate.wait();
        r.set_content(kDocument, "application/json");
    });
    svr.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"entries": {"ReviewPopText": ")" + std::string(70 * 1024, 'x') + "\"}}", "application/json");
    });
    svr.Get("/bad-json", [](const httplib::Request&, httplib::Response& r) { r.set_content("{\"entries\": {", "application/json"); });
    svr.Get("/list", [](const httplib::Request&, httplib::Response& r) { r.set_content("[1, 2]", "application/json"); });
    svr.Get("/number", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"entries": {"Ask_Review_Counter": 3}})", "application/json");
    });
    http.start();

    const fs::path dir = fs::temp_directory_path() / ("skyvolt-rc-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "rc file.json") << kDocument;

    struct Case {
        std::string url;
        T state;
        S status;
        R reason;
        std::chrono::seconds throttledFor;   // from kNow, when throttled
        std::string warning;                 // a fragment of the one warning, or "" for none
    };
    const Case cases[] = {
        {http.url("/ok"), T::Completed, S::Success, R::None, {}, ""},
        {http.url("/busy-for"), T::Faulted, S::Failure, R::Throttled, std::chrono::seconds(120), ""},
        {http.url("/busy"), T::Faulted, S::Failure, R::Throttled, std::chrono::seconds(60), ""},
        {http.url("/down-until"), T::Faulted, S::Failure, R::Throttled, std::chrono::seconds(3600), ""},
        {http.url("/broken"), T::Faulted, S::Failure, R::Error, {}, "the server answered HTTP 500"},
        {http.url("/slow"), T::Faulted, S::Failure, R::Error, {}, "no whole answer within 300 ms"},
        {http.url("/huge"), T::Faulted, S::Failure, R::Invalid, {}, "the document is larger than 64 KiB"},
        {http.url("/bad-json"), T::Faulted, S::Failure, R::Invalid, {}, "invalid document: not JSON"},
        {http.url("/list"), T::Faulted, S::Failure, R::Invalid, {}, "expected an object {\"entries\": {...}}, got a list"},
        {http.url("/number"), T::Faulted, S::Failure, R::Invalid, {}, "\"entries\".\"Ask_Review_Counter\" is a number, not a text"},
        {services::ConfigAddress::fileUrl(dir / "rc file.json"), T::Completed, S::Success, R::None, {}, ""},
        {services::ConfigAddress::fileUrl(dir / "missing.json"), T::Faulted, S::Failure, R::Error, {}, "missing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        capture.clear();
        auto rc = client(c.url, std::chrono::milliseconds(300));
        Outcome o = fetch(*rc);
        EXPECT_EQ(o.state, c.state);
        EXPECT_EQ(o.info.lastFetchStatus, c.status);
        EXPECT_EQ(o.info.lastFetchFailureReason, c.reason);
        if (c.reason == R::Throttled) {
            EXPECT_EQ(o.info.throttledEndTime, kNow + c.throttledFor);
        }
        if (c.status == S::Success) {
            EXPECT_EQ(o.info.fetchTime, kNow);
            EXPECT_EQ(rc->text("Ask_Review_Counter"), "") << "fetched values wait for the activation";
            activate(*rc);
            EXPECT_EQ(rc->text("Ask_Review_Counter"), "5");
            EXPECT_TRUE(rc->boolean("_Android_ShowAds"));
        }
        if (c.warning.empty()) {
            EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
        } else {
            ASSERT_EQ(capture.lines().size(), 1u);
            EXPECT_EQ(capture.lines()[0].level, eng::LogLevel::Warning);
            EXPECT_NE(capture.lines()[0].text.find(c.warning), std::string::npos) << capture.lines()[0].text;
        }
    }
    fs::remove_all(dir);
}

// The size is capped as the bytes arrive: a body without end is cut off, where a client that looked
// only at the whole download would still be reading when its time-out came.
TEST_F(ConfigFetchTest, AnEndlessBodyIsCutOffAsItArrives) {
    std::atomic<bool> served{false};
    http.server().Get("/endless", [&](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
            served = true;
            const std::string chunk(16 * 1024, ' ');
            return sink.write(chunk.data(), chunk.size());   // until the client hangs up
        });
    });
    http.start();
    auto rc = client(http.url("/endless"), std::chrono::seconds(5));
    Outcome o = fetch(*rc);
    EXPECT_TRUE(served.load());
    EXPECT_EQ(o.info.lastFetchFailureReason, Client::FailureReason::Invalid);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("larger than 64 KiB"), std::string::npos) << capture.lines()[0].text;
}

TEST_F(ConfigFetchTest, AFetchAskedWhileOneRunsIsPendingAndNeitherBlocks) {
    std::atomic<int> asked{0};
    http.server().Get("/slow", [&](const httplib::Request&, httplib::Response& r) {
        ++asked;
        gate.wait();
        r.set_content(kDocument, "application/json");
    });
    http.start();
    auto rc = client(http.url("/slow"));
    std::optional<Client::TaskState> first, second;
    rc->fetch(std::chrono::seconds(0), [&](Client::TaskState s) { first = s; });
    // The server holds the answer: the call has returned all the same.
    EXPECT_EQ(rc->info().lastFetchStatus, Client::FetchStatus::Pending);
    rc->fetch(std::chrono::seconds(0), [&](Client::TaskState s) { second = s; });
    ASSERT_TRUE(drainUntil([&] { return second.has_value(); }));
    EXPECT_EQ(*second, Client::TaskState::Cancelled);
    EXPECT_EQ(rc->info().lastFetchStatus, Client::FetchStatus::Pending);
    EXPECT_FALSE(first);
    gate.open();
    ASSERT_TRUE(drainUntil([&] { return first.has_value(); }));
    EXPECT_EQ(*first, Client::TaskState::Completed);
    EXPECT_EQ(rc->info().lastFetchStatus, Client::FetchStatus::Success);
    EXPECT_EQ(asked.load(), 1);
}

TEST_F(ConfigFetchTest, WhileThrottledTheServerIsNotAskedAgain) {
    std::atomic<int> asked{0};
    http.server().Get("/busy", [&](const httplib::Request&, httplib::Response& r) {
        ++asked;
        r.status = 429;
        r.set_header("Retry-After", "30");
    });
    http.start();
    auto rc = client(http.url("/busy"));
    EXPECT_EQ(fetch(*rc).info.lastFetchFailureReason, Client::FailureReason::Throttled);
    Outcome again = fetch(*rc);
    EXPECT_EQ(again.state, Client::TaskState::Faulted);
    EXPECT_EQ(again.info.lastFetchFailureReason, Client::FailureReason::Throttled);
    EXPECT_EQ(again.info.throttledEndTime, kNow + std::chrono::seconds(30));
    EXPECT_EQ(asked.load(), 1);
}

TEST_F(ConfigFetchTest, ACacheLifetimeOfZeroAlwaysAsks) {
    std::atomic<int> asked{0};
    http.server().Get("/ok", [&](const httplib::Request&, httplib::Response& r) {
        ++asked;
        r.set_content(kDocument, "application/json");
    });
    http.start();
    auto rc = client(http.url("/ok"));
    fetch(*rc);
    fetch(*rc);
    EXPECT_EQ(asked.load(), 2);
    std::optional<Client::TaskState> cached;
    rc->fetch(std::chrono::seconds(3600), [&](Client::TaskState s) { cached = s; });
    ASSERT_TRUE(drainUntil([&] { return cached.has_value(); }));
    EXPECT_EQ(*cached, Client::TaskState::Completed);
    EXPECT_EQ(asked.load(), 2) << "a fresh document within the lifetime is not asked for again";
}

// ---------------------------------------------------------------- safety

// The system's CA store decides: a certificate it does not vouch for is refused, never waved through.
TEST_F(ConfigFetchTest, HttpsToASelfSignedCertificateIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("skyvolt-tls-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert +
                             "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make the certificate";
    LoopbackHttp https(cert, key);
    https.server().Get("/rc.json", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(kDocument, "application/json");
    });
    https.start();

    // The server serves fine to a client that trusts the certificate.
    httplib::SSLClient trusting("127.0.0.1", https.port());
    trusting.set_ca_cert_path(cert.c_str());
    trusting.enable_server_certificate_verification(true);
    auto answer = trusting.Get("/rc.json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);

    auto rc = client(https.url("/rc.json", "https"));
    Outcome o = fetch(*rc);
    EXPECT_EQ(o.state, Client::TaskState::Faulted);
    EXPECT_EQ(o.info.lastFetchFailureReason, Client::FailureReason::Error);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("certificate"), std::string::npos) << capture.lines()[0].text;
    https.stop();
    fs::remove_all(dir);
}

TEST_F(ConfigFetchTest, ARedirectCannotLeadToALocalFile) {
    http.server().Get("/moved", [](const httplib::Request&, httplib::Response& r) {
        r.status = 302;
        r.set_header("Location", "file:///etc/hostname");
    });
    http.start();
    auto rc = client(http.url("/moved"));
    Outcome o = fetch(*rc);
    EXPECT_EQ(o.info.lastFetchFailureReason, Client::FailureReason::Error);
    activate(*rc);
    EXPECT_EQ(rc->text("_Android_ShowAds"), "");
}

TEST_F(ConfigFetchTest, LogLinesLeaveOutCredentialsAndSignedQueries) {
    http.server().Get("/rc.json", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
    http.start();
    auto rc = client("http://ops:hunter2@127.0.0.1:" + std::to_string(http.port()) + "/rc.json?sig=s3cr3t");
    fetch(*rc);
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0].text;
    EXPECT_NE(line.find("http://127.0.0.1:" + std::to_string(http.port()) + "/rc.json"), std::string::npos) << line;
    EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

// Going away with a fetch under way ends it and drops its continuation.
TEST_F(ConfigFetchTest, DestroyedWhileFetchingItEndsTheTransfer) {
    http.server().Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
        gate.wait();
        r.status = 500;
    });
    http.start();
    bool ran = false;
    {
        auto rc = client(http.url("/slow"));
        rc->fetch(std::chrono::seconds(0), [&](Client::TaskState) { ran = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    gate.open();
    queue.drain();
    EXPECT_FALSE(ran);
}

// ---------------------------------------------------------------- checks and reads

TEST_F(ConfigFetchTest, TheDependencyCheckNamesWhatIsMissingOrUnsupported) {
    const struct {
        std::string url;
        DependencyStatus status;
    } cases[] = {
        {"", DependencyStatus::UnavailableMissing},
        {"ftp://127.0.0.1/rc.json", DependencyStatus::UnavailableInvalid},
        {"http://", DependencyStatus::UnavailableInvalid},
        {"file://elsewhere/rc.json", DependencyStatus::UnavailableInvalid},
        {"file:///", DependencyStatus::UnavailableInvalid},
        {"not a url", DependencyStatus::UnavailableInvalid},
        {"https://config.example/rc.json", DependencyStatus::Available},
        {"file:///tmp/rc.json", DependencyStatus::Available},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        capture.clear();
        auto rc = client(c.url);
        std::optional<DependencyStatus> got;
        rc->checkDependencies([&](DependencyStatus s) { got = s; });
        EXPECT_FALSE(got);
        queue.drain();
        EXPECT_EQ(got, c.status);
        // Anything unavailable says why, in one line.
        EXPECT_EQ(capture.lines().size(), c.status == DependencyStatus::Available ? 0u : 1u);
    }
}

TEST_F(ConfigFetchTest, BooleansReadTheirWordsInAnyCaseAndAnythingElseIsFalseWithAWarning) {
    http.server().Get("/rc.json", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"entries": {"a": "TRUE", "b": "Yes", "c": "on", "d": "1", "e": "false", "f": "0",
                                      "g": "No", "h": "OFF", "i": "", "j": "maybe", "k": " true"}})",
                      "application/json");
    });
    http.start();
    auto rc = client(http.url("/rc.json"));
    fetch(*rc);
    activate(*rc);
    capture.clear();
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_TRUE(rc->boolean(key)) << key;
    for (const char* key : {"e", "f", "g", "h", "i", "absent"}) EXPECT_FALSE(rc->boolean(key)) << key;
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(rc->boolean("j"));
    EXPECT_FALSE(rc->boolean("k"));
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].text.find("\"j\" holds \"maybe\""), std::string::npos) << capture.lines()[0].text;
    EXPECT_NE(capture.lines()[1].text.find("\"k\""), std::string::npos);
    EXPECT_EQ(rc->text("absent"), "");
}

}  // namespace
