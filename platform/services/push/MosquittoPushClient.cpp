/*
 * Receives push messages from an MQTT broker and passes them to the game's handlers.
 * setUpDefaultInstance() loads the token, creates the libmosquitto client and starts its network
 * thread, which from then on drives the static callbacks. onConnect subscribes and publishes the
 * token, onPublish recognises the acknowledgement and releases the token event, and onMessage
 * filters and parses what arrives. The callbacks share the token, the topic and the connection
 * flags with the main thread under mutex_, and reach the handlers only by posting to the
 * main-thread queue.
 */
#include "platform/services/push/MosquittoPushClient.h"

#include <mosquitto.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/log/Log.h"
#include "game/screens/BuildSettings.h"
#include "engine/threading/MainThreadQueue.h"
#include "platform/services/push/PushPayload.h"
#include "platform/services/push/PushToken.h"

namespace services {

namespace {

constexpr const char* kLogPrefix = "push messaging: ";
constexpr int kQos = 1;

bool libraryStarted() {
    // A function-local static is initialised once even when threads race for it, so the checker
    // thread and the main thread can both call this; later calls return the first result, a
    // failure included.
    static const bool ok = mosquitto_lib_init() == MOSQ_ERR_SUCCESS;
    return ok;
}

}  // namespace

std::string MosquittoPushClient::brokerFromSettings(const std::filesystem::path& contentDir) {
    std::error_code ec;
    // The error_code overload does not throw: a folder that cannot be examined counts as one
    // without settings, and no warning is logged.
    if (!std::filesystem::exists(contentDir / BuildSettings::FileName, ec)) return {};
    std::string error;
    std::optional<BuildSettings> settings = BuildSettings::ReadFolder(contentDir, error);
    if (!settings) {
        eng::Log::warning(kLogPrefix + std::string("no broker from the build settings: ") + error);
        return {};
    }
    return settings->PushBroker;
}

MosquittoPushClient::MosquittoPushClient(eng::MainThreadQueue& mainThread, Options options)
    : mainThread_(mainThread), options_(std::move(options)) {
    // An empty broker is not parsed, which lets check() tell "none set" (missing) from "set but
    // malformed" (invalid, with addressError_ as the reason).
    if (!options_.broker.empty()) address_ = BrokerAddress::parse(options_.broker, addressError_);
}

MosquittoPushClient::~MosquittoPushClient() {
    // The checker thread uses `this`, so it must end before any member goes; destroying a joinable
    // std::thread would also terminate the program.
    if (checker_.joinable()) checker_.join();
    mosquitto* m = nullptr;
    {
        std::lock_guard lock(mutex_);
        m = mosq_;
        // Taken out under the lock, but used after it is released, because the callbacks take
        // mutex_ and the stop below waits for the thread that runs them.
        mosq_ = nullptr;
    }
    if (m) {
        mosquitto_disconnect(m);
        // Without force, this waits for the network thread to finish, which it does because of the
        // disconnect just before. Only after that can no callback still be using the client when
        // it is destroyed.
        mosquitto_loop_stop(m, false);
        mosquitto_destroy(m);
    }
}

// ---------------------------------------------------------------- dependency check

DependencyStatus MosquittoPushClient::check(std::string& why) {
    if (options_.broker.empty()) {
        why = "no broker set (--push, or \"pushBroker\" in settings.json)";
        return DependencyStatus::UnavailableMissing;
    }
    if (!address_) {
        why = addressError_;
        return DependencyStatus::UnavailableInvalid;
    }
    if (!libraryStarted()) {
        why = "libmosquitto would not start";
        return DependencyStatus::UnavailableOther;
    }
    return DependencyStatus::Available;
}

// `done` runs on the caller's thread, before this returns, when no broker is set, and on the
// checker thread otherwise.
void MosquittoPushClient::checkDependencies(std::function<void(DependencyStatus)> done) {
    if (options_.broker.empty()) {
        std::string why;
        DependencyStatus status = check(why);
        eng::Log::warning(kLogPrefix + why);
        done(status);
        return;
    }
    // Assigning to a std::thread that is still joinable would terminate the program, so even a
    // finished check has to be joined first.
    if (checker_.joinable()) checker_.join();   // a second check waits for the first
    checker_ = std::thread([this, done = std::move(done)] {
        std::string why;
        DependencyStatus status = check(why);
        if (!why.empty()) eng::Log::warning(kLogPrefix + why);
        done(status);
    });
}

// ---------------------------------------------------------------- registration

// Never calls into libmosquitto while holding mutex_: its callbacks take mutex_ while libmosquitto
// holds locks of its own, so the other order could deadlock.
void MosquittoPushClient::setUpDefaultInstance() {
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        // Set before the outcome is known: a second call returns at once, even when the first one
        // failed.
        started_ = true;
    }
    std::string why;
    if (check(why) != DependencyStatus::Available) {
        eng::Log::error(kLogPrefix + why);
        return;
    }
    std::string warning;
    const std::string token = PushToken::loadOrMake(options_.tokenFile, warning);
    if (!warning.empty()) eng::Log::warning(warning);
    if (token.empty()) return;

    // With a null id libmosquitto makes up a client id, which it allows only for a clean session
    // (the `true`). The last argument comes back to every callback as `self`.
    mosquitto* m = mosquitto_new(nullptr, true, this);
    if (!m) {
        eng::Log::error(std::string(kLogPrefix) + "cannot make an MQTT client");
        return;
    }
    {
        // Filled in before the network thread starts, so that the first onConnect finds the token
        // and the topic in place.
        std::lock_guard lock(mutex_);
        token_ = token;
        deviceTopic_ = std::string(DeviceTopicPrefix) + token;
        mosq_ = m;
    }
    mosquitto_int_option(m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(m, onConnect);
    mosquitto_disconnect_callback_set(m, onDisconnect);
    mosquitto_publish_callback_set(m, onPublish);
    mosquitto_message_callback_set(m, onMessage);
    mosquitto_reconnect_delay_set(m, static_cast<unsigned>(options_.reconnectMin.count()),
                                  static_cast<unsigned>(options_.reconnectMax.count()), true);
    if (address_->tls()) {
        // The broker's certificate and name are checked against the system's CA store.
        mosquitto_int_option(m, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
        // The 1 requires the broker's certificate to be verified; the null arguments leave the TLS
        // version and the ciphers at the library's defaults.
        if (int rc = mosquitto_tls_opts_set(m, 1, nullptr, nullptr); rc != MOSQ_ERR_SUCCESS)
            eng::Log::error(std::string(kLogPrefix) + "cannot set up TLS: " + mosquitto_strerror(rc));
    }
    // The network thread first: it then makes the first connection too, and keeps trying with the
    // back-off when the broker is not there yet. (A connection tried before it starts and refused
    // would never be tried again.)
    if (int rc = mosquitto_loop_start(m); rc != MOSQ_ERR_SUCCESS) {
        eng::Log::error(kLogPrefix + std::string("cannot start the network thread: ") + mosquitto_strerror(rc));
        // mosq_ stays set, so the destructor still destroys the client.
        return;
    }
    const int rc = mosquitto_connect_async(m, address_->host().c_str(), address_->port(),
                                           static_cast<int>(options_.keepAlive.count()));
    if (rc != MOSQ_ERR_SUCCESS)
        eng::Log::warning(kLogPrefix + address_->shown() + ": cannot connect yet (" +
                          (rc == MOSQ_ERR_ERRNO ? std::string(std::strerror(errno)) : mosquitto_strerror(rc)) +
                          "); trying again");
}

void MosquittoPushClient::subscribeTokenReceived(TokenHandler handler) { handlers_->token.push_back(std::move(handler)); }

void MosquittoPushClient::subscribeMessageReceived(MessageHandler handler) {
    handlers_->message.push_back(std::move(handler));
}

// The events run on the main thread; a client gone by then takes its handlers with it.
void MosquittoPushClient::deliverToken() {
    std::weak_ptr<Handlers> handlers = handlers_;
    std::string token = token_;
    mainThread_.post([this, handlers, token] {
        auto h = handlers.lock();
        if (!h) return;
        // Loops over a copy, so a handler that subscribes another one cannot invalidate the
        // iteration; the newcomer misses this event.
        for (const TokenHandler& f : std::vector<TokenHandler>(h->token)) f(*this, token);
    });
}

// Runs on the network thread. It touches only the handlers_ pointer, which is not reassigned after
// construction; the lists behind it are read on the main thread.
void MosquittoPushClient::deliverMessage(PushClient::Message m) {
    std::weak_ptr<Handlers> handlers = handlers_;
    mainThread_.post([this, handlers, m = std::move(m)] {
        auto h = handlers.lock();
        if (!h) return;
        for (const MessageHandler& f : std::vector<MessageHandler>(h->message)) f(*this, m);
    });
}

// ---------------------------------------------------------------- network thread

void MosquittoPushClient::onConnect(mosquitto* m, void* self, int rc) {
    auto* c = static_cast<MosquittoPushClient*>(self);
    if (rc != 0) {
        eng::Log::warning(kLogPrefix + c->address_->shown() + " refused the connection: " + mosquitto_connack_string(rc));
        return;
    }
    std::string token, deviceTopic;
    bool again = false;
    {
        std::lock_guard lock(c->mutex_);
        token = c->token_;
        deviceTopic = c->deviceTopic_;
        // connected_ is never cleared, so from the second accepted connection on the log says
        // "connected again". up_ follows the current state instead.
        again = c->connected_;
        c->connected_ = true;
        c->up_ = true;
    }
    eng::Log::info(kLogPrefix + std::string(again ? "connected again to " : "connected to ") + c->address_->shown());
    // Repeated on every connection: in a clean session the broker forgets the subscriptions when
    // the connection ends.
    mosquitto_subscribe(m, nullptr, deviceTopic.c_str(), kQos);
    mosquitto_subscribe(m, nullptr, BroadcastTopic, kQos);
    // The acknowledgement comes on this same thread, after this callback: the id is kept in time.
    int mid = 0;
    if (mosquitto_publish(m, &mid, RegisterTopic, static_cast<int>(token.size()), token.data(), kQos, false) ==
        MOSQ_ERR_SUCCESS) {
        // Locked only after the publish has returned, to keep mutex_ out of calls into
        // libmosquitto. A reconnection overwrites the id, so the latest registration is the one
        // awaited.
        std::lock_guard lock(c->mutex_);
        c->registerMid_ = mid;
    }
}

void MosquittoPushClient::onDisconnect(mosquitto*, void* self, int rc) {
    auto* c = static_cast<MosquittoPushClient*>(self);
    if (rc == 0) return;   // asked for: the client is going away
    bool wasUp = false;
    {
        std::lock_guard lock(c->mutex_);
        // up_ is set only by an accepted connection. The first loss therefore reads "lost the
        // broker", and failed attempts after it read "cannot reach the broker".
        wasUp = c->up_;
        c->up_ = false;
    }
    eng::Log::warning(kLogPrefix + c->address_->shown() + (wasUp ? ": lost the broker (" : ": cannot reach the broker (") +
                      mosquitto_strerror(rc) + "); trying again");
}

void MosquittoPushClient::onPublish(mosquitto*, void* self, int mid) {
    auto* c = static_cast<MosquittoPushClient*>(self);
    std::lock_guard lock(c->mutex_);
    // Runs for each acknowledged publish. The id picks out the registration, and tokenDelivered_
    // keeps the token event to one per client, however often it registers again.
    if (mid != c->registerMid_ || c->tokenDelivered_) return;
    c->tokenDelivered_ = true;
    c->deliverToken();
}

void MosquittoPushClient::onMessage(mosquitto*, void* self, const mosquitto_message* msg) {
    auto* c = static_cast<MosquittoPushClient*>(self);
    std::string topic = msg->topic ? msg->topic : "";
    bool mine = false;
    {
        std::lock_guard lock(c->mutex_);
        // deviceTopic_ is compared under the lock, but the result is kept in a local so that
        // parsing and logging happen outside it.
        mine = topic == c->deviceTopic_;
    }
    if (!mine && topic != BroadcastTopic) return;
    // The device topic holds the token, so a line names it only by what it is.
    const std::string where = mine ? "a message for this device" : std::string("a message on ") + BroadcastTopic;
    std::string why;
    // The payload is not null-terminated, so its length must go with it. The parsed message owns
    // no part of libmosquitto's buffer only if parse() copies, so keep `msg` out of anything
    // posted.
    std::optional<PushClient::Message> message =
        PushPayload::parse(std::string_view(static_cast<const char*>(msg->payload), msg->payloadlen), why);
    if (!message) {
        // Through the main thread too, so that the lines keep the order the messages came in.
        std::string line = kLogPrefix + where + " is " + why + " (a message is JSON with a text \"from\"); ignored";
        std::weak_ptr<Handlers> alive = c->handlers_;
        c->mainThread_.post([alive, line] {
            if (alive.lock()) eng::Log::warning(line);
        });
        return;
    }
    c->deliverMessage(std::move(*message));
}

}  // namespace services
