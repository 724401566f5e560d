#include "engine/content/JsonFile.h"

#include <algorithm>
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

// Where the parser stopped, for the errors that the library reports without a place (a number
// too large for a double): the same parse again, keeping nothing but the position of the token.
class StopPosition : public nlohmann::json_sax<JsonFile::Json> {
public:
    size_t position = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // `at` is the token's last character; the message names its first.
    bool parse_error(std::size_t at, const std::string& token, const nlohmann::json::exception&) override {
        position = at >= token.size() ? at - token.size() + 1 : at;
        return false;
    }
};

// "line L, column C" of the character before `byte` (which counts from 1, as the library's do).
std::string placeOf(const std::string& text, size_t byte) {
    size_t end = byte == 0 ? 0 : std::min<size_t>(byte - 1, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// How many levels a message shows at most: each level writes at least one character, so a deeper
// part lies past the cut of describe() anyway.
constexpr int kShownLevels = 64;

bool deeperThan(const JsonFile::Json& v, int levels) {
    if (!v.is_structured()) return false;
    if (levels == 0) return true;
    return std::any_of(v.begin(), v.end(), [levels](const JsonFile::Json& e) { return deeperThan(e, levels - 1); });
}

// A copy of `v` with everything below `levels` left out, so that writing it out stays shallow.
JsonFile::Json shallow(const JsonFile::Json& v, int levels) {
    if (!v.is_structured()) return v;
    if (levels == 0) return nullptr;
    JsonFile::Json out = v.is_array() ? JsonFile::Json::array() : JsonFile::Json::object();
    if (v.is_array())
        for (const auto& e : v) out.push_back(shallow(e, levels - 1));
    else
        for (const auto& item : v.items()) out[item.key()] = shallow(item.value(), levels - 1);
    return out;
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
        // `byte` points at the offending character.
        throw ContentFailure(display + ": " + placeOf(text, e.byte) + ": malformed JSON: " + detailOf(e.what()));
    } catch (const nlohmann::json::exception& e) {
        StopPosition stop;
        if (Json::sax_parse(text, &stop)) throw ContentFailure(display + ": malformed JSON: " + detailOf(e.what()));
        throw ContentFailure(display + ": " + placeOf(text, stop.position) + ": malformed JSON: " + detailOf(e.what()));
    }
}

std::string JsonFile::describe(const Json& value) {
    auto written = [](const Json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
    // Writing JSON out recurses once a level: deep content must not exhaust the stack here.
    std::string s = printable(deeperThan(value, kShownLevels) ? written(shallow(value, kShownLevels)) : written(value));
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

}  // namespace eng
