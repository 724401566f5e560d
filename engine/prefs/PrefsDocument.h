#pragma once
// The prefs file's contents, read and written:
//   {"format": 1, "ints": {"HighScore": 12}, "strings": {"CurrentSelectedBG": "1"}}
//
// Reading is forgiving of bad entries and strict about the file: a value of the wrong kind (a text,
// a fraction or a number beyond 32 bits among the ints, anything but a text among the strings), a
// key held as both kinds, a missing or ill-shaped "ints" or "strings", or an unknown entry is
// dropped on its own and named, and every other value is kept. A file that is not JSON, not an
// object, or not of format 1 cannot be read at all.
//
// Writing fills a buffer that the caller keeps, so a steady save reuses its memory.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using PrefsInts = std::map<std::string, int, std::less<>>;
using PrefsStrings = std::map<std::string, std::string, std::less<>>;

class PrefsDocument {
public:
    struct Read {
        std::optional<std::string> unreadable;  // why the file as a whole cannot be used
        PrefsInts ints;
        PrefsStrings strings;
        std::vector<std::string> dropped;       // one line per entry left out, naming it and why
    };

    static Read read(std::string_view text);
    static void write(const PrefsInts& ints, const PrefsStrings& strings, std::string& out);
};

}  // namespace eng
