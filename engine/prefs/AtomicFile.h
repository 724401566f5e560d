#pragma once
// Replaces a file's contents so that a crash, a kill or a power loss at any moment leaves either the
// old file or the new one, never a mix: the bytes go to a temporary file made beside it with a name
// of its own (mkstemp: "<file>.tmp-XXXXXX", so no leftover of any kind can block it), are synced to
// disk, renamed over the file (an atomic step), and the folder is synced so the rename itself is
// durable. On the way the old file can be kept as "<file>.bak", the last good copy.
//
// `file` must be the real target (see LinkTarget): a link there would be replaced, not followed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class FileOps;

class AtomicFile {
public:
    struct Outcome {
        bool ok = false;
        std::string error;    // the failed step, when not ok
        std::string warning;  // the save worked but the backup could not be kept
    };

    // Creates the parent folder when missing. On failure the file holds its old bytes (or, when
    // only the final folder sync failed, the new ones), never a mix, and only the temporary file
    // this call made is removed. With `keepBackup` the file's previous version becomes
    // "<file>.bak" just before the new one takes its place.
    static Outcome write(const std::filesystem::path& file, std::string_view bytes, bool keepBackup, FileOps& ops);

    // Makes a temporary file beside `file` ("<file>.tmp-XXXXXX") holding `bytes`, synced and closed,
    // and returns its name; on failure removes it again and returns nothing, with `error` set.
    static std::optional<std::string> writeTemporary(const std::filesystem::path& file, std::string_view bytes,
                                                     FileOps& ops, std::string& error);

    // Removes temporary files of ours that a crash left beside `file` (regular files named
    // "<file>.tmp-XXXXXX", untouched for a minute): nothing else, whatever its name.
    static void removeLeftovers(const std::filesystem::path& file, FileOps& ops);

    static std::filesystem::path backupOf(const std::filesystem::path& file);
};

}  // namespace eng
