/*
 * Follows a chain of links one hop at a time with lstat and read_symlink, so that the final path
 * is known and not just what it opens. path always holds the place reached so far, and
 * throughLink, once set, turns a non-regular end from Other into BadLink.
 */
#include "engine/prefs/LinkTarget.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace eng {

namespace {
constexpr int kMaxHops = 40;  // as the kernel's own limit on links followed in a path
}  // namespace

LinkTarget LinkTarget::of(const std::filesystem::path& path) {
    LinkTarget t;
    t.path = path;
    // Hops 0 to 40 examine 41 paths, so a chain of 40 links still reaches its target and one of 41
    // is reported as a loop.
    for (int hop = 0; hop <= kMaxHops; ++hop) {
        struct stat st {};
        if (::lstat(t.path.c_str(), &st) != 0) {
            const int err = errno;
            if (err == ENOENT || err == ENOTDIR) {
                t.kind = Kind::Missing;
            } else {
                t.kind = Kind::Unknown;
                t.problem = std::strerror(err);
            }
            return t;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (S_ISREG(st.st_mode)) {
                t.kind = Kind::File;
            } else {
                t.kind = t.throughLink ? Kind::BadLink : Kind::Other;
                if (t.throughLink) t.problem = "leads to " + t.path.string() + ", which is not a regular file";
            }
            return t;
        }
        std::error_code ec;
        // A relative target counts from the link's own folder: /a/b holding c/d leads to /a/c/d.
        std::filesystem::path next = std::filesystem::read_symlink(t.path, ec);
        if (ec) {
            t.kind = Kind::Unknown;
            t.problem = "cannot read the link: " + ec.message();
            return t;
        }
        // Not normalised: the kernel resolves ".." after a linked folder differently from text.
        t.path = next.is_absolute() ? next : t.path.parent_path() / next;
        t.throughLink = true;
    }
    t.kind = Kind::BadLink;
    t.problem = "is a loop of links";
    return t;
}

}  // namespace eng
