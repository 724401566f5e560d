#pragma once
// A push message as it travels: a JSON object with the sender's name in the text "from"; other
// keys are the sender's business and are ignored.
//
//   {"from": "Skyvolt team", "text": "A new background is in the shop"}
#include <optional>
#include <string>
#include <string_view>

#include "game/services/PushClient.h"

namespace services {

class PushPayload {
public:
    // The message, or nothing with `why` saying what is wrong.
    static std::optional<PushClient::Message> parse(std::string_view payload, std::string& why);
};

}  // namespace services
