/*
 * Turns the settings file into a checked BuildSettings value or a one-line error. Read takes the
 * folder from the world and hands it to ReadFolder, which accepts only a regular file, loads it
 * whole and passes the text to Parse. Parse stops at the first problem, so the caller gets either
 * a complete value or nothing, with the error filled. No state is kept between calls, and on
 * success the error text is left untouched.
 */
#include "game/screens/BuildSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace {

constexpr const char* kStorePage = "storePage";
constexpr const char* kPrivacyPolicy = "privacyPolicy";
constexpr const char* kPushBroker = "pushBroker";

// Quotes text from the file for an error message. It keeps the first 80 bytes and turns control
// bytes into '?', so a line break in a value cannot split the one-line error. The cast keeps UTF-8
// bytes, negative where char is signed, from counting as control bytes.
std::string shown(const std::string& s) {
    std::string q = "\"";
    for (char c : s.substr(0, 80)) q += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return q + (s.size() > 80 ? "...\"" : "\"");
}

}  // namespace

bool BuildSettings::IsWebAddress(const std::string& address) {
    const std::string scheme = "https://";
    if (address.compare(0, scheme.size(), scheme) != 0) return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme.
    const size_t hostEnd = address.find_first_of("/?#", scheme.size());
    const std::string host = address.substr(scheme.size(), hostEnd - scheme.size());
    return !host.empty() && host.find('@') == std::string::npos;
}

std::optional<BuildSettings> BuildSettings::Parse(const std::string& text, const std::string& display,
                                                  std::string& error) {
    // The false turns exceptions off, so bad text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = display + ": malformed JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = display + ": expected an object with \"" + kStorePage + "\" and \"" + kPrivacyPolicy + "\"";
        return std::nullopt;
    }
    // Runs before the check for missing keys, so a misspelt "storepage" is reported by its own
    // name and not as a missing storePage.
    for (const auto& [key, value] : doc.items())
        if (key != kStorePage && key != kPrivacyPolicy && key != kPushBroker) {
            error = display + ": unknown key " + shown(key) + " (the settings are " + kStorePage + ", " +
                    kPrivacyPolicy + " and " + kPushBroker + ")";
            return std::nullopt;
        }
    BuildSettings s;
    for (auto [key, out] : {std::pair{kStorePage, &s.StorePage}, std::pair{kPrivacyPolicy, &s.PrivacyPolicy}}) {
        if (!doc.contains(key)) {
            error = display + ": " + key + ": missing";
            return std::nullopt;
        }
        const nlohmann::json& v = doc[key];
        if (!v.is_string()) {
            error = display + ": " + key + ": expected a text, got " + v.dump().substr(0, 60);
            return std::nullopt;
        }
        *out = v.get<std::string>();
        if (!IsWebAddress(*out)) {
            error = display + ": " + key + ": expected an https:// web address, got " + shown(*out);
            return std::nullopt;
        }
    }
    if (auto it = doc.find(kPushBroker); it != doc.end()) {
        if (!it->is_string()) {
            error = display + ": " + kPushBroker + ": expected a text, got " + it->dump().substr(0, 60);
            return std::nullopt;
        }
        s.PushBroker = it->get<std::string>();
    }
    return s;
}

std::optional<BuildSettings> BuildSettings::Read(const eng::World& world, std::string& error) {
    if (world.contentRoot().empty()) {
        error = std::string("build settings: no content folder to read ") + FileName + " from";
        return std::nullopt;
    }
    return ReadFolder(world.contentRoot(), error);
}

std::optional<BuildSettings> BuildSettings::ReadFolder(const std::filesystem::path& root, std::string& error) {
    const std::filesystem::path file = root / FileName;
    std::string folder = root.filename().string();
    // A path ending in a slash has an empty filename: "data/content/" takes "content" from its
    // parent path.
    if (folder.empty()) folder = root.parent_path().filename().string();
    const std::string display = (folder.empty() ? root.string() : folder) + "/" + FileName;
    // Only a regular file: a pipe would wait for a writer and a device (/dev/zero) never ends.
    std::error_code ec;
    auto type = std::filesystem::status(file, ec).type();
    if (type != std::filesystem::file_type::regular) {
        error = display + (type == std::filesystem::file_type::not_found ? ": missing file" : ": not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = display + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing, so Parse gets an empty text and reports malformed JSON.
    text << in.rdbuf();
    return Parse(text.str(), display, error);
}
