#pragma once
// What the game asks of the push-messaging service. The front end provides one
// (`World::provide<PushClient>`); PushNotif asks for it with `World::service`, and a world without
// one counts as the dependency missing.
//
// Registration: once set up (setUpDefaultInstance), the client registers the app with the service
// and hands the app its registration token, then delivers every message meant for the app. The
// token identifies this install to whoever sends messages: it is never written to a log.
//
// Threads. The dependency check's continuation runs on whatever thread the client completes it
// (possibly its own): it may only log or call setUpDefaultInstance, which is safe from any thread.
// Everything else is called on the main thread, and the token and message events are delivered on
// the main thread, through the world's main-thread queue.
#include <functional>
#include <string>

#include "game/services/DependencyStatus.h"

class PushClient {
public:
    struct Message {
        std::string From;   // the sender, as the message names it
    };
    using TokenHandler = std::function<void(PushClient& sender, const std::string& token)>;
    using MessageHandler = std::function<void(PushClient& sender, const Message& e)>;

    virtual ~PushClient() = default;

    virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Obtains the service's default instance for the app, which sets the service up: the client
    // connects, registers and from then on keeps the registration (reconnecting when the service
    // goes away). Calling it again does nothing.
    virtual void setUpDefaultInstance() = 0;
    // The events. A handler stays subscribed for the client's whole life.
    virtual void subscribeTokenReceived(TokenHandler handler) = 0;
    virtual void subscribeMessageReceived(MessageHandler handler) = 0;
};
