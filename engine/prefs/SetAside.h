#pragma once
// Keeps a bad prefs file for the player (or a developer) to look at, under "<file>.corrupt-<N>" with
// the first free N from 1, beside it. A name already taken is never overwritten, even by a file
// that appears between the check and the move.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class FileOps;

class SetAside {
public:
    // Writes `bytes` (the file as it was read) to the aside name and leaves the file where it is:
    // it stays until a good file replaces it, so a kill before that loses nothing.
    static std::optional<std::filesystem::path> copy(const std::filesystem::path& file, std::string_view bytes,
                                                     FileOps& ops, std::string& error);
    // Moves whatever is at `file` (a folder, a link, a file that could not be read) to the aside name.
    static std::optional<std::filesystem::path> move(const std::filesystem::path& file, FileOps& ops,
                                                     std::string& error);
};

}  // namespace eng
