#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace eng {

namespace {

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string lastError() { return std::strerror(errno); }

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open folder " + quoted(folder) + " to sync it: " + lastError();
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;  // some file systems cannot sync folders
    if (!ok) {
        error = "cannot sync folder " + quoted(folder) + ": " + lastError();
    }
    ::close(fd);
    return ok;
}

}  // namespace

bool AtomicFile::write(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + quoted(folder) + ": " + ec.message();
        return false;
    }

    std::filesystem::path temp = file;
    temp += ".tmp";
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        error = "cannot remove old " + quoted(temp) + ": " + lastError();
        return false;
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + quoted(temp) + ": " + lastError();
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = what + ": " + lastError();
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        return false;
    };
    if (!writeAll(fd, bytes)) {
        return fail("cannot write " + quoted(temp));
    }
    if (::fsync(fd) != 0) {
        return fail("cannot sync " + quoted(temp));
    }
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        return fail("cannot close " + quoted(temp));
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        return fail("cannot rename " + quoted(temp) + " over " + quoted(file));
    }
    return syncFolder(folder, error);
}

}  // namespace eng
