#pragma once
// The document the configuration service serves: one JSON object whose only key, "entries", holds
// every configuration key with its value as a text.
//
//   {"entries": {"_Android_ShowAds": "true", "Ask_Review_Counter": "3"}}
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class ConfigDocument {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    // The entries, or nothing with `why` saying what is wrong (one line, without the address).
    static std::optional<Entries> parse(std::string_view text, std::string& why);
    // A key's text: the empty text when absent.
    static std::string text(const Entries& entries, const std::string& key);
    // A key read as a boolean: "true"/"false", "1"/"0", "yes"/"no", "on"/"off" in any letter case;
    // absent or empty is false; any other text is false too, with one warning naming the key.
    static bool boolean(const Entries& entries, const std::string& key);
};

}  // namespace services
