/*
 * Gives a bad file a numbered name beside the original, either by renaming it or by renaming a
 * temporary copy of its bytes. Both ways end in claimName, which walks the numbers until it gets a
 * name. An empty result means failure, with the reason in `error`.
 */
#include "engine/prefs/SetAside.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FileOps.h"

namespace eng {

namespace {

constexpr int kMaxAside = 100000;

std::string inQuotes(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::filesystem::path asideName(const std::filesystem::path& file, int n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    return aside;
}

// symlink_status looks at the name itself, so a link whose target is missing still counts as
// taken.
bool taken(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Gives `from` the first free aside name of `file`. link() never replaces a name, so it is tried
// first; where hard links are not to be had (or `from` is a folder) a checked rename does the job.
std::optional<std::filesystem::path> claimName(const std::filesystem::path& file, const std::string& from,
                                               FileOps& ops, std::string& error) {
    bool useLink = true;
    for (int n = 1; n <= kMaxAside; ++n) {
        const std::filesystem::path aside = asideName(file, n);
        if (taken(aside)) continue;
        if (useLink) {
            if (ops.link(from, aside) == 0) {
                ops.unlink(from);
                // After link() the file has both names, so dropping the old one completes the
                // move.
                return aside;
            }
            // Another file took this name after the check, so the next number is tried.
            if (errno == EEXIST) continue;
            // Other link failures fall through to the rename with the same n, which ends the
            // search either way.
            useLink = false;
        }
        if (ops.rename(from, aside) == 0) return aside;
        error = "cannot rename it to " + inQuotes(aside) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    error = "no free name for it";
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> SetAside::copy(const std::filesystem::path& file, std::string_view bytes,
                                                    FileOps& ops, std::string& error) {
    auto temp = AtomicFile::writeTemporary(file, bytes, ops, error);
    if (!temp) return std::nullopt;
    auto aside = claimName(file, *temp, ops, error);
    // With no name claimed the temporary would be left behind.
    if (!aside) ops.unlink(*temp);
    return aside;
}

std::optional<std::filesystem::path> SetAside::move(const std::filesystem::path& file, FileOps& ops,
                                                    std::string& error) {
    return claimName(file, file.string(), ops, error);
}

}  // namespace eng
