#pragma once
// A whole file read into a string, bytes as they are. The caller says what went wrong, in its own
// words: a script, a replay.
#include <filesystem>
#include <string>

namespace eng {

struct TextFile {
    // False when the file cannot be opened or read to its end.
    static bool read(const std::filesystem::path& path, std::string& out);
};

}  // namespace eng
