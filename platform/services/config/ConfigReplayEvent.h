#pragma once
// What the remote configuration answered the game in a recorded session, one answer a line of
// the replay ("FRAME config ..."), so that a replay gets the same answers at the same frames
// whatever the service would say today:
//   config check Available
//   config fetch completed success none 1735689600000000000 0
//            (the task's end, then the fetch information: status, failure reason, the time of
//             the last successful fetch and the end of a throttling period, as nanoseconds since
//             1970)
//   config activate changed {"_Android_ShowAds": "true", ...}   (or "same"; the values now active)
// FRAME is the frame whose start took in the client's answer; the game's continuation ran at the
// start of the next one.
#include <optional>
#include <string>

#include "game/services/DependencyStatus.h"
#include "game/services/RemoteConfigClient.h"
#include "platform/services/config/ConfigDocument.h"

namespace services {

struct ConfigReplayEvent {
    enum class Kind { Check, Fetch, Activate };

    Kind kind = Kind::Check;
    DependencyStatus status = DependencyStatus::Available;                     // Check
    RemoteConfigClient::TaskState state = RemoteConfigClient::TaskState::Completed;   // Fetch
    RemoteConfigClient::FetchInfo info;                                        // Fetch
    bool changed = false;                                                      // Activate
    ConfigDocument::Entries entries;                                           // Activate

    // The words after "config".
    std::string text() const;
    // Those words read back; nothing, with `why`, when they are not an answer.
    static std::optional<ConfigReplayEvent> parse(const std::string& text, std::string& why);
    static const char* kindName(Kind kind);   // "check", "fetch", "activate"
};

}  // namespace services
