#pragma once
// The push-messaging client over MQTT (libmosquitto), for any MQTT broker.
//
// Registration, once set up: the client connects to the broker, publishes this install's token
// (PushToken) at QoS 1 to "skyvolt/register" and subscribes to "skyvolt/devices/TOKEN" (messages
// for this install) and "skyvolt/broadcast" (messages for every install). The token event comes
// when the broker has acknowledged the first registration. When the broker goes away the client
// reconnects with a growing back-off and registers again. A message that is not JSON with a text
// "from" (PushPayload) logs a warning and goes no further.
//
// Threads: the dependency check runs on a thread of the client's own when a broker is set, and at
// once on the caller's thread when none is (so a run without a broker stays repeatable); the
// network runs on libmosquitto's thread; the token and message events reach the handlers on the
// main thread through the world's main-thread queue. The client must be destroyed before the
// queue's world.
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/services/PushClient.h"
#include "platform/services/push/BrokerAddress.h"

struct mosquitto;
struct mosquitto_message;

namespace eng {
class MainThreadQueue;
}

namespace services {

class MosquittoPushClient : public PushClient {
public:
    static constexpr const char* RegisterTopic = "skyvolt/register";
    static constexpr const char* DeviceTopicPrefix = "skyvolt/devices/";
    static constexpr const char* BroadcastTopic = "skyvolt/broadcast";

    struct Options {
        std::string broker;                    // empty: none, the dependency is missing
        std::filesystem::path tokenFile;       // empty: a token for this run only
        std::chrono::seconds reconnectMin{1};  // the back-off doubles up to reconnectMax
        std::chrono::seconds reconnectMax{30};
        std::chrono::seconds keepAlive{30};
    };

    // The broker named by the build's settings (settings.json's "pushBroker") in a content folder.
    // A folder without settings.json names none; a broken file is reported and names none.
    static std::string brokerFromSettings(const std::filesystem::path& contentDir);

    MosquittoPushClient(eng::MainThreadQueue& mainThread, Options options);
    ~MosquittoPushClient() override;
    MosquittoPushClient(const MosquittoPushClient&) = delete;
    MosquittoPushClient& operator=(const MosquittoPushClient&) = delete;

    void checkDependencies(std::function<void(DependencyStatus)> done) override;
    void setUpDefaultInstance() override;
    void subscribeTokenReceived(TokenHandler handler) override;
    void subscribeMessageReceived(MessageHandler handler) override;

private:
    struct Handlers {   // main thread only; the events posted find them gone with the client
        std::vector<TokenHandler> token;
        std::vector<MessageHandler> message;
    };

    DependencyStatus check(std::string& why);
    void deliverToken();
    void deliverMessage(PushClient::Message m);

    static void onConnect(mosquitto* m, void* self, int rc);
    static void onDisconnect(mosquitto* m, void* self, int rc);
    static void onPublish(mosquitto* m, void* self, int mid);
    static void onMessage(mosquitto* m, void* self, const mosquitto_message* msg);

    eng::MainThreadQueue& mainThread_;
    const Options options_;
    std::optional<BrokerAddress> address_;
    std::string addressError_;
    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();

    std::thread checker_;   // main thread only

    std::mutex mutex_;   // guards what follows, shared with the check's and the network's threads
    mosquitto* mosq_ = nullptr;
    bool started_ = false;
    std::string token_;
    std::string deviceTopic_;
    int registerMid_ = -1;
    bool tokenDelivered_ = false;
    bool connected_ = false;   // has been connected once
    bool up_ = false;          // is connected now
};

}  // namespace services
