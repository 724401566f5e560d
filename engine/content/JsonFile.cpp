#include "engine/content/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentFailure.h"

namespace eng {

namespace {

// Log lines stay plain text: bytes a terminal would misread become '?'.
std::string printable(std::string s) {
    for (char& ch : s) {
        auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u >= 0x7f) ch = '?';
    }
    return s;
}

// The library's message without its "[json.exception...]" tag and its own position.
std::string detailOf(const std::string& what) {
    std::string s = what;
    if (!s.empty() && s.front() == '[') {
        size_t close = s.find("] ");
        if (close != std::string::npos) s = s.substr(close + 2);
    }
    size_t col = s.find("column ");
    if (col != std::string::npos) {
        size_t colon = s.find(": ", col);
        if (colon != std::string::npos) s = s.substr(colon + 2);
    }
    return printable(s);
}

}  // namespace

JsonFile::Json JsonFile::read(const std::filesystem::path& path, const std::string& display) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw ContentFailure(display + ": missing file");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw ContentFailure(display + ": cannot be read");
    return parse(text.str(), display);
}

JsonFile::Json JsonFile::parse(const std::string& text, const std::string& display) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts from 1 and points at the offending character.
        size_t end = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
        int line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw ContentFailure(display + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                             ": malformed JSON: " + detailOf(e.what()));
    } catch (const nlohmann::json::exception& e) {
        throw ContentFailure(display + ": malformed JSON: " + detailOf(e.what()));
    }
}

std::string JsonFile::describe(const Json& value) {
    std::string s = printable(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

}  // namespace eng
