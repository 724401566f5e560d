/*
 * Turns the prefs text into an int map and a string map, and back. Reading has two levels of
 * failure: a fault in the whole text sets unreadable and returns before either map is filled,
 * while a fault in one entry or section adds a line to dropped and the rest is still read. Ints
 * are read before strings, and that order decides which entry wins when a key is in both. Writing
 * builds the text by hand in a fixed layout, with format first.
 */
#include "engine/prefs/PrefsDocument.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

using Json = nlohmann::json;

// Written by write and the only value that read accepts, so a change here makes read refuse the
// files saved before it.
constexpr int kFormat = 1;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the useful part.
std::string parseMessage(const Json::exception& e) {
    std::string what = e.what();
    // A message without the bracketed start is returned whole.
    auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

bool fitsInt(const Json& v) {
    // Tested first because is_number_integer is true for unsigned values too, and one above the
    // int64_t range would turn negative in the second branch. 2147483647 passes, 2147483648 does
    // not, and a number written as 3.0 is a float and fails both tests.
    if (v.is_number_unsigned()) {
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    return false;
}

std::string quotedKey(const std::string& key) { return Json(key).dump(); }

// The same layout as nlohmann's dump(2), which wrote these files before, so old and new files look
// alike: two-space indents, "key": value, UTF-8 as it is, control characters escaped.
void appendText(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would pass as
        // control characters; as unsigned they are 0x80 or more and are copied as they are.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out += kHex[u >> 4];
                    out += kHex[u & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendInt(std::string& out, int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars has room for any of
    // them.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

template <class Map, class AppendValue>
void appendSection(std::string& out, const char* name, const Map& map, AppendValue appendValue) {
    out += "  \"";
    out += name;
    out += "\": {";
    // Stays true for an empty map, which then closes on the same line as {}; otherwise each entry
    // after the first puts the comma before itself, so none trails.
    bool first = true;
    for (const auto& [key, value] : map) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        appendText(out, key);
        out += ": ";
        appendValue(out, value);
    }
    out += first ? "}" : "\n  }";
}

}  // namespace

PrefsDocument::Read PrefsDocument::read(std::string_view text) {
    Read r;
    Json doc;
    // JSON keeps the last of a key given twice: noted here, so that the one before is not lost
    // without a word. Only the file's own entries and those of "ints" and "strings" count.
    std::vector<std::pair<std::string, std::string>> twice;   // (section, key); "" is the file itself
    // A stack with a name and the keys seen for each level. The outermost object gets an empty
    // name, an object directly in it gets the key just read, and deeper ones get an empty name
    // again. With {"ints": {"a": 1, "a": 2}} the second "a" fails to insert at level two and is
    // noted as ("ints", "a").
    std::vector<std::pair<std::string, std::set<std::string>>> open;   // objects and lists being read
    std::string lastKey;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start: open.push_back({open.size() == 1 ? lastKey : std::string(), {}}); break;
            case Event::object_end:
            case Event::array_end: open.pop_back(); break;
            case Event::key:
                lastKey = parsed.get<std::string>();
                if (open.size() <= 2 && !open.back().second.insert(lastKey).second) twice.emplace_back(open.back().first, lastKey);
                break;
            case Event::value: break;
        }
        // True keeps the parsed value; false would make the parser discard it.
        return true;
    };
    try {
        doc = Json::parse(text, watch);
    } catch (const Json::exception& e) {  // parse errors, and numbers too large for a double
        r.unreadable = "is not valid JSON (" + parseMessage(e) + ")";
        return r;
    }
    if (!doc.is_object()) {
        r.unreadable = "is not a JSON object";
        return r;
    }
    auto format = doc.find("format");
    if (format == doc.end()) {
        r.unreadable = "has no \"format\"";
        return r;
    }
    // The type is tested before get, which throws on a string or an object, and this line is
    // outside the try. A format of 1.0 is a float and is refused.
    if (!format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        r.unreadable = "has format " + format->dump() + ", expected " + std::to_string(kFormat);
        return r;
    }
    for (const auto& [section, key] : twice) {
        if (section.empty()) {
            r.dropped.push_back("has the entry " + quotedKey(key) + " twice; the last is kept");
        } else if ((section == "ints" || section == "strings") && doc[section].is_object()) {
            r.dropped.push_back("has " + quotedKey(section) + "." + quotedKey(key) + " twice; the last, " +
                                doc[section][key].dump() + ", is kept");
        }
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "format" && key != "ints" && key != "strings") {
            r.dropped.push_back("has an unknown entry " + quotedKey(key));
        }
    }
    auto ints = doc.find("ints");
    // A missing section, or one of the wrong type, costs only its own entries.
    if (ints == doc.end() || !ints->is_object()) {
        r.dropped.push_back("has no \"ints\" object");
    } else {
        for (const auto& [key, value] : ints->items()) {
            // Has to come before get<int>, which converts a number without a range check.
            if (fitsInt(value)) {
                r.ints.emplace(key, value.get<int>());
            } else {
                r.dropped.push_back("has \"ints\"." + quotedKey(key) + " = " + value.dump() + ", not a 32-bit integer");
            }
        }
    }
    auto strings = doc.find("strings");
    if (strings == doc.end() || !strings->is_object()) {
        r.dropped.push_back("has no \"strings\" object");
    } else {
        for (const auto& [key, value] : strings->items()) {
            if (!value.is_string()) {
                // Tested before the clash with an int, so a value that is no string is reported as
                // that alone.
                r.dropped.push_back("has \"strings\"." + quotedKey(key) + " = " + value.dump() + ", not a string");
            } else if (r.ints.count(key) != 0) {
                r.dropped.push_back("has " + quotedKey(key) + " both as an int and as a string (the string entry)");
            } else {
                r.strings.emplace(key, value.get<std::string>());
            }
        }
    }
    return r;
}

// Replaces whatever `out` held. The values are not checked against each other: a key in both maps
// is written twice, and read would then keep the int. Entries follow the order in which each map
// is iterated.
void PrefsDocument::write(const PrefsInts& ints, const PrefsStrings& strings, std::string& out) {
    out.clear();
    out += "{\n  \"format\": ";
    appendInt(out, kFormat);
    out += ",\n";
    appendSection(out, "ints", ints, [](std::string& o, int v) { appendInt(o, v); });
    out += ",\n";
    appendSection(out, "strings", strings, [](std::string& o, const std::string& v) { appendText(o, v); });
    out += "\n}\n";
}

}  // namespace eng
