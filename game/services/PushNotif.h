#pragma once
// Registers the app for push messages and logs what the service delivers: that a registration
// token arrived (never the token itself) and who each message is from. The game takes no other
// action on a message.
//
// RConfig starts it (InitPushNotif), once per launch, after the remote configuration has been
// published; a launch that publishes nothing never registers. It must be among the loaded objects
// then: it sits beside RConfig on the loading scene's surviving root object.
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "game/services/PushClient.h"

class PushNotif : public eng::Component {
public:
    static constexpr const char* DependencyError = "Not all push messaging dependencies could be resolved: {0}";

    // Checks the client's dependencies (setting the service up when they are there, logging the
    // error line otherwise) and, without waiting for the check, subscribes both handlers; they stay
    // subscribed whatever the check says.
    void InitPushNotif();
    void OnTokenReceived(PushClient& sender, const std::string& token);
    void OnMessageReceived(PushClient& sender, const PushClient::Message& e);

    static void reflect(eng::TypeBuilder<PushNotif>& t);
};
