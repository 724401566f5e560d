#pragma once
// The other end of push messaging in a test: an MQTT client of the test's own (libmosquitto) that
// watches topics and publishes, as the game's operators would with mosquitto_pub.
#include <mosquitto.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test_services {

class MqttPeer {
public:
    struct Received {
        std::string topic;
        std::string payload;
    };

    MqttPeer(int port, std::vector<std::string> watch) : watch_(std::move(watch)) {
        mosquitto_lib_init();
        m_ = mosquitto_new(nullptr, true, this);
        mosquitto_connect_callback_set(m_, [](mosquitto* m, void* self, int rc) {
            auto* p = static_cast<MqttPeer*>(self);
            if (rc != 0) return;
            for (const std::string& t : p->watch_) mosquitto_subscribe(m, nullptr, t.c_str(), 1);
        });
        mosquitto_subscribe_callback_set(m_, [](mosquitto*, void* self, int, int, const int*) {
            auto* p = static_cast<MqttPeer*>(self);
            std::lock_guard lock(p->mutex_);
            ++p->subscribed_;
            p->changed_.notify_all();
        });
        mosquitto_message_callback_set(m_, [](mosquitto*, void* self, const mosquitto_message* msg) {
            auto* p = static_cast<MqttPeer*>(self);
            std::lock_guard lock(p->mutex_);
            p->received_.push_back({msg->topic, std::string(static_cast<const char*>(msg->payload), msg->payloadlen)});
            p->changed_.notify_all();
        });
        mosquitto_reconnect_delay_set(m_, 1, 1, false);
        mosquitto_loop_start(m_);
        mosquitto_connect_async(m_, "127.0.0.1", port, 30);
    }
    ~MqttPeer() {
        mosquitto_disconnect(m_);
        mosquitto_loop_stop(m_, false);
        mosquitto_destroy(m_);
    }
    MqttPeer(const MqttPeer&) = delete;
    MqttPeer& operator=(const MqttPeer&) = delete;

    // True once every watched topic is subscribed (since the last connection, counted overall).
    bool waitSubscribed(std::chrono::milliseconds cap = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, cap, [&] { return subscribed_ >= watch_.size(); });
    }
    bool waitFor(size_t count, std::chrono::milliseconds cap = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, cap, [&] { return received_.size() >= count; });
    }
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Retained, the broker keeps the message for whoever subscribes to the topic later.
    bool publish(const std::string& topic, const std::string& payload, bool retain = false) {
        return mosquitto_publish(m_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1,
                                 retain) == MOSQ_ERR_SUCCESS;
    }

private:
    std::vector<std::string> watch_;
    mosquitto* m_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t subscribed_ = 0;
    std::vector<Received> received_;
};

}  // namespace test_services
