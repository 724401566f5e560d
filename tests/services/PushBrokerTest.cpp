// Push messaging over a real mosquitto broker that the test starts on a free loopback port: the
// game's PushNotif on the real MQTT client, with an MQTT peer of the test's own as the operators.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "game/GameTypes.h"
#include "game/services/PushNotif.h"
#include "platform/services/push/MosquittoPushClient.h"
#include "platform/services/push/PushToken.h"
#include "tests/services/Broker.h"
#include "tests/services/MqttPeer.h"

namespace {

namespace fs = std::filesystem;
using services::MosquittoPushClient;
using test_services::Broker;
using test_services::MqttPeer;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PushBrokerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::registerEngineTypes();
        game::registerGameTypes();
        ASSERT_TRUE(broker.running()) << "mosquitto did not start";
        folder = fs::temp_directory_path() / ("skyvolt-push-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        if (push) world.provide<PushClient>(nullptr);
        push.reset();
        fs::remove_all(folder);
    }
    // The client as a front end makes it, and PushNotif started as RConfig starts it.
    void startPush(const std::string& brokerUrl) {
        MosquittoPushClient::Options o;
        o.broker = brokerUrl;
        o.tokenFile = folder / "push-token";
        o.reconnectMax = std::chrono::seconds(1);
        push = std::make_unique<MosquittoPushClient>(world.mainThread(), std::move(o));
        world.provide<PushClient>(push.get());
        notif = world.createObject("RConfig")->addComponent<PushNotif>();
        notif->InitPushNotif();
    }
    // Runs frames until `done`, for at most 10 s of real time.
    template <class Pred>
    bool framesUntil(Pred done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            world.frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    int lines(const std::string& text) {
        int n = 0;
        for (const auto& l : capture.snapshot()) n += l.text == text;
        return n;
    }
    int linesWith(const std::string& fragment) {
        int n = 0;
        for (const auto& l : capture.snapshot()) n += l.text.find(fragment) != std::string::npos;
        return n;
    }
    std::string token() { return readFile(folder / "push-token").substr(0, 64); }
    void expectTokenNeverLogged() {
        const std::string t = token();
        ASSERT_EQ(t.size(), 64u);
        for (const auto& l : capture.snapshot()) EXPECT_EQ(l.text.find(t), std::string::npos) << l.text;
    }

    eng::LogCapture capture;
    Broker broker;
    eng::World world;
    std::unique_ptr<MosquittoPushClient> push;
    PushNotif* notif = nullptr;
    fs::path folder;
};

TEST_F(PushBrokerTest, RegistersItsTokenAndListensForItself) {
    MqttPeer ops(broker.port(), {MosquittoPushClient::RegisterTopic});
    ASSERT_TRUE(ops.waitSubscribed());
    startPush(broker.url());
    ASSERT_TRUE(framesUntil([&] { return lines("Received a registration token.") == 1; }));
    ASSERT_TRUE(ops.waitFor(1));
    const std::string t = token();
    EXPECT_TRUE(services::PushToken::isToken(t)) << t;
    EXPECT_EQ(ops.received()[0].payload, t);
    EXPECT_EQ(fs::status(folder / "push-token").permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    expectTokenNeverLogged();

    // The same install keeps its token.
    world.provide<PushClient>(nullptr);
    push.reset();
    world.destroy(&notif->gameObject());
    world.frame(1.0 / 60);
    startPush(broker.url());
    ASSERT_TRUE(ops.waitFor(2));
    EXPECT_EQ(ops.received()[1].payload, t);
}

TEST_F(PushBrokerTest, EachMessageLogsItsSenderOnceAndABadOneOnlyWarns) {
    startPush(broker.url());
    ASSERT_TRUE(framesUntil([&] { return lines("Received a registration token.") == 1; }));
    MqttPeer ops(broker.port(), {});
    ASSERT_TRUE(ops.waitSubscribed());
    const std::string device = MosquittoPushClient::DeviceTopicPrefix + token();
    ops.publish(MosquittoPushClient::BroadcastTopic, R"({"from": "Skyvolt team", "text": "New backgrounds!"})");
    ops.publish(device, R"({"from": "Support"})");
    ops.publish(std::string(MosquittoPushClient::DeviceTopicPrefix) + std::string(64, 'a'), R"({"from": "Not for us"})");
    ops.publish(MosquittoPushClient::BroadcastTopic, "not json");
    ops.publish(MosquittoPushClient::BroadcastTopic, R"(["from", "x"])");
    ops.publish(device, R"({"from": 7})");
    ops.publish(MosquittoPushClient::BroadcastTopic, R"({"from": "Line\nbreak"})");
    ASSERT_TRUE(framesUntil([&] { return lines("Received a new message from: Line\\nbreak") == 1; }));
    world.frame(1.0 / 60);
    EXPECT_EQ(lines("Received a new message from: Skyvolt team"), 1);
    EXPECT_EQ(lines("Received a new message from: Support"), 1);
    EXPECT_EQ(linesWith("Not for us"), 0);
    EXPECT_EQ(linesWith("Received a new message from: "), 3);
    EXPECT_EQ(linesWith("is not JSON (a message is JSON with a text \"from\"); ignored"), 1);
    EXPECT_EQ(linesWith("is not a JSON object"), 1);
    EXPECT_EQ(linesWith("a message for this device is no text \"from\""), 1);
    expectTokenNeverLogged();
}

TEST_F(PushBrokerTest, ABrokerStoppedAndStartedAgainIsReconnected) {
    MqttPeer ops(broker.port(), {MosquittoPushClient::RegisterTopic});
    ASSERT_TRUE(ops.waitSubscribed());
    startPush(broker.url());
    ASSERT_TRUE(framesUntil([&] { return lines("Received a registration token.") == 1; }));
    broker.stop();
    ASSERT_TRUE(framesUntil([&] { return linesWith(": lost the broker (") >= 1; }));
    ASSERT_TRUE(broker.start());
    ASSERT_TRUE(framesUntil([&] { return linesWith("push messaging: connected again to " + broker.url()) == 1; }));

    // Listening again. The message is retained, since the client may still be subscribing when it
    // is sent; the broker hands it over as soon as the subscription is back.
    MqttPeer after(broker.port(), {});
    ASSERT_TRUE(after.waitSubscribed());
    after.publish(MosquittoPushClient::BroadcastTopic, R"({"from": "After the restart"})", true);
    ASSERT_TRUE(framesUntil([&] { return lines("Received a new message from: After the restart") == 1; }));
    EXPECT_EQ(lines("Received a registration token."), 1) << "the token is handed over once a launch";
}

TEST_F(PushBrokerTest, WithoutAUsableBrokerTheCheckNamesTheOutcomeAndNothingConnects) {
    const struct {
        std::string url;
        std::string error;
    } cases[] = {
        {"", "Not all push messaging dependencies could be resolved: UnavailableMissing"},
        {"http://127.0.0.1:1883", "Not all push messaging dependencies could be resolved: UnavailableInvalid"},
        {"mqtt://127.0.0.1:99999", "Not all push messaging dependencies could be resolved: UnavailableInvalid"},
        {"mqtt://user:pw@127.0.0.1:1883", "Not all push messaging dependencies could be resolved: UnavailableInvalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        capture.clear();
        if (push) world.provide<PushClient>(nullptr);
        push.reset();
        startPush(c.url);
        ASSERT_TRUE(framesUntil([&] { return lines(c.error) == 1; }));
        EXPECT_EQ(linesWith("pw"), 0) << "a password in the address is never written out";
    }
    EXPECT_FALSE(fs::exists(folder / "push-token")) << "no registration, no token";
}

TEST_F(PushBrokerTest, ATokenFileThatHoldsNoTokenIsSetAsideAndReplaced) {
    std::ofstream(folder / "push-token") << "garbage";
    std::string warning;
    const std::string t = services::PushToken::loadOrMake(folder / "push-token", warning);
    EXPECT_TRUE(services::PushToken::isToken(t));
    EXPECT_EQ(readFile(folder / "push-token.corrupt-1"), "garbage");
    EXPECT_EQ(token(), t);
    EXPECT_NE(warning.find("set aside as push-token.corrupt-1"), std::string::npos) << warning;
    EXPECT_NE(services::PushToken::make(), services::PushToken::make());
}

}  // namespace
