#include "engine/prefs/SetAside.h"

#include <cerrno>
#include <cstring>
#include <system_error>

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
                return aside;
            }
            if (errno == EEXIST) continue;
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
    std::string temp = file.string() + ".tmp-XXXXXX";  // the temporary name AtomicFile cleans up after a crash
    int fd = ops.createTemp(temp);
    if (fd < 0) {
        error = "cannot create a file beside it: " + std::string(std::strerror(errno));
        return std::nullopt;
    }
    auto fail = [&](const char* what) {
        error = std::string(what) + " " + inQuotes(temp) + ": " + std::strerror(errno);
        if (fd >= 0) ops.close(fd);
        ops.unlink(temp);
        return std::nullopt;
    };
    while (!bytes.empty()) {
        ssize_t n = ops.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write");
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (ops.syncFile(fd) != 0) return fail("cannot sync");
    const int closed = ops.close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close");
    auto aside = claimName(file, temp, ops, error);
    if (!aside) ops.unlink(temp);
    return aside;
}

std::optional<std::filesystem::path> SetAside::move(const std::filesystem::path& file, FileOps& ops,
                                                    std::string& error) {
    return claimName(file, file.string(), ops, error);
}

}  // namespace eng
