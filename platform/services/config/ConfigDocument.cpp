/*
 * Turns the service's JSON into a flat map of texts and reads single values back out of it.
 * Parsing is all or nothing: one value of another type or one extra top-level key refuses the
 * whole document, so a caller gets either all the entries or a reason. The readers work on the
 * finished map and accept keys that are not in it.
 */
#include "platform/services/config/ConfigDocument.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

#include "game/services/LogText.h"

namespace services {

namespace {

const char* kindOf(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "not a text";
    }
}

}  // namespace

std::optional<ConfigDocument::Entries> ConfigDocument::parse(std::string_view text, std::string& why) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        why = "not JSON (at byte " + std::to_string(e.byte) + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        why = std::string("expected an object {\"entries\": {...}}, got ") + kindOf(doc);
        return std::nullopt;
    }
    // Runs before the search for "entries", so {"entrys": {}} is reported by its misspelt key and
    // not just as lacking "entries".
    for (const auto& [key, value] : doc.items())
        if (key != "entries") {
            why = "unknown key " + LogText::Quoted(key) + " (the document holds only \"entries\")";
            return std::nullopt;
        }
    auto entries = doc.find("entries");
    if (entries == doc.end()) {
        why = "no \"entries\"";
        return std::nullopt;
    }
    if (!entries->is_object()) {
        why = std::string("\"entries\" is ") + kindOf(*entries) + ", not an object of texts";
        return std::nullopt;
    }
    Entries out;
    for (const auto& [key, value] : entries->items()) {
        if (!value.is_string()) {
            why = "\"entries\"." + LogText::Quoted(key) + " is " + kindOf(value) + ", not a text";
            return std::nullopt;
        }
        // The JSON parser has already reduced repeated keys to one, so emplace meets no duplicate
        // here.
        out.emplace(key, value.get<std::string>());
    }
    return out;
}

std::string ConfigDocument::text(const Entries& entries, const std::string& key) {
    auto it = entries.find(key);
    return it == entries.end() ? std::string() : it->second;
}

bool ConfigDocument::boolean(const Entries& entries, const std::string& key) {
    std::string v = text(entries, key);
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // cast to unsigned char.
    for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v.empty() || v == "false" || v == "0" || v == "no" || v == "off") return false;
    // v is in lower case by now, so the text is read again to quote it as it was served. Nothing
    // is trimmed: "true " with a trailing space ends up here.
    eng::Log::warning("remote configuration: \"" + key + "\" holds " + LogText::Quoted(text(entries, key)) +
                      ", not true/false, 1/0, yes/no or on/off; read as false");
    return false;
}

}  // namespace services
