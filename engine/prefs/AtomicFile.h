#pragma once
// Replaces a file's contents so that a crash or power loss at any moment leaves either the old
// file or the new one, never a mix: the bytes go to "<file>.tmp" in the same folder, are synced
// to disk, renamed over the file (an atomic step), and the folder is synced so the rename itself
// is durable. A leftover "<file>.tmp" from a crash is simply replaced by the next write.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
public:
    // Creates the parent folder when missing. On failure returns false and describes the failed
    // step in `error`; the file then holds its old bytes (or, when only the final folder sync
    // failed, the new ones), never a mix.
    static bool write(const std::filesystem::path& file, std::string_view bytes, std::string& error);
};

}  // namespace eng
