#pragma once
// One SHA-256 for a whole content folder: every regular file under it, in the order of their paths
// relative to the folder, each as its path, its size and its bytes. A replay keeps it, so that
// content that plays differently (a scene, a template, a speed in a scene file) is found out
// before the replay runs, not half-way through it.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class ContentHash {
public:
    // The hash as 64 hexadecimal digits; nothing, with `error` naming the file, when a file or
    // folder cannot be read.
    static std::optional<std::string> of(const std::filesystem::path& folder, std::string& error);
};

}  // namespace eng
