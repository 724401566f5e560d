/*
 * Turns a push message's text into a Message, or stops at the first failed check with its reason
 * in `why`.
 */
#include "platform/services/push/PushPayload.h"

#include <nlohmann/json.hpp>

namespace services {

std::optional<PushClient::Message> PushPayload::parse(std::string_view payload, std::string& why) {
    // With exceptions off, bad text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(payload, nullptr, false);
    if (doc.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    auto from = doc.find("from");
    if (from == doc.end() || !from->is_string()) {
        why = "no text \"from\"";
        return std::nullopt;
    }
    return PushClient::Message{from->get<std::string>()};
}

}  // namespace services
