#pragma once
// Reads a content file as JSON (key order kept, so errors come in the order of the file).
// A missing, unreadable or malformed file stops loading with one line naming the file and, for
// malformed JSON, the line and column.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class JsonFile {
public:
    using Json = nlohmann::ordered_json;

    // `display` is the file's name as messages show it ("content/scenes/2.Home.json").
    // Throws ContentFailure.
    static Json read(const std::filesystem::path& path, const std::string& display);
    static Json parse(const std::string& text, const std::string& display);

    // A short rendering of a value for messages: `"fast"`, `3.5`, `[1, 2]`, cut after about 60 characters.
    static std::string describe(const Json& value);
};

}  // namespace eng
