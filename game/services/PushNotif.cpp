#include "game/services/PushNotif.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Refs.h"
#include "game/services/LogText.h"

namespace {

std::string dependencyError(DependencyStatus status) {
    std::string line = PushNotif::DependencyError;
    line.replace(line.find("{0}"), 3, DependencyStatusName(status));
    return line;
}

}  // namespace

void PushNotif::reflect(eng::TypeBuilder<PushNotif>& t) { t.method("InitPushNotif", &PushNotif::InitPushNotif); }

void PushNotif::InitPushNotif() {
    PushClient* client = world().service<PushClient>();
    if (!client) {
        eng::Log::error(dependencyError(DependencyStatus::UnavailableMissing));
        return;
    }
    // The check may end on the client's own thread: this only sets the client up or logs.
    client->checkDependencies([client](DependencyStatus status) {
        if (status == DependencyStatus::Available)
            client->setUpDefaultInstance();
        else
            eng::Log::error(dependencyError(status));
    });
    eng::Ref<PushNotif> self(this);
    client->subscribeTokenReceived([self](PushClient& sender, const std::string& token) {
        if (PushNotif* p = self.get()) p->OnTokenReceived(sender, token);
    });
    client->subscribeMessageReceived([self](PushClient& sender, const PushClient::Message& e) {
        if (PushNotif* p = self.get()) p->OnMessageReceived(sender, e);
    });
}

void PushNotif::OnTokenReceived(PushClient&, const std::string&) {
    eng::Log::info("Received a registration token.");
}

// A sender's name comes from outside: one message is one log line, whatever the name holds.
void PushNotif::OnMessageReceived(PushClient&, const PushClient::Message& e) {
    eng::Log::info("Received a new message from: " + LogText::OneLine(e.From));
}
