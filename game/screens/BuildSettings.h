#pragma once
// Settings of the build that are not scene content: the game's page in the app store (opened by the
// update prompt and after a rating) and the privacy-policy page (bound to the home screen's privacy
// button). They live in one file, settings.json in the content folder:
//
//   {"storePage": "https://...", "privacyPolicy": "https://...", "pushBroker": ""}
//
// The two pages are required and no other key is allowed. Each must be an https address with a host
// and no blanks or control characters, so a page handed to the device is always a plain web address.
// "pushBroker" (optional, a text) is the MQTT broker push messages come from (mqtt://host:port or
// mqtts://host:port); empty or left out, there is none. The front ends read it; the push client
// checks its form.
// The app version shown on the home screen is not a setting: it comes from the build
// (eng::Device::appVersion).
#include <filesystem>
#include <optional>
#include <string>

namespace eng {
class World;
}

class BuildSettings {
public:
    static constexpr const char* FileName = "settings.json";

    std::string StorePage;
    std::string PrivacyPolicy;
    std::string PushBroker;

    // Reads the settings of the world's content folder. On a missing, malformed or wrong file it
    // returns nothing and `error` holds one line naming the file and the key.
    static std::optional<BuildSettings> Read(const eng::World& world, std::string& error);
    // The same for a content folder, before a world has one (the front ends, as they start).
    static std::optional<BuildSettings> ReadFolder(const std::filesystem::path& root, std::string& error);
    // The same for a file's text; `display` names the file in the error line.
    static std::optional<BuildSettings> Parse(const std::string& text, const std::string& display, std::string& error);

    static bool IsWebAddress(const std::string& address);
};
