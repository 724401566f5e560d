/*
 * Saves a file in a fixed order: make the folder, write and sync a temporary, copy the old mode to
 * it, link the old file as the backup, rename, then sync the folder. Until the rename the file's
 * name still leads to the old bytes, so a step that fails before it only has the temporary to
 * clear away. Nearly all of the calls that change the disk go through FileOps, and error texts are
 * built from errno, so each must be built before another call can overwrite it.
 */
#include "engine/prefs/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/prefs/FileOps.h"

namespace eng {

namespace {

constexpr const char* kTempInfix = ".tmp-";
constexpr size_t kTempRandom = 6;  // mkstemp's XXXXXX

std::string inQuotes(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string lastError() { return std::strerror(errno); }

// A write may take fewer bytes than asked: of 100 bytes, a call that returns 60 leaves the last 40
// for the next round. EINTR means that a signal came before anything was written, so the same
// bytes are tried again.
bool writeAll(FileOps& ops, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ops.write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool syncFolder(FileOps& ops, const std::filesystem::path& folder, std::string& error) {
    int fd = ops.openFolder(folder.string());
    if (fd < 0) {
        error = "cannot open folder " + inQuotes(folder) + " to sync it: " + lastError();
        return false;
    }
    // errno is looked at only when the sync has failed, as the || stops at a success.
    bool ok = ops.syncFolder(fd) == 0 || errno == EINVAL || errno == ENOTSUP;  // some file systems cannot sync folders
    if (!ok) error = "cannot sync folder " + inQuotes(folder) + ": " + lastError();
    ::close(fd);
    return ok;
}

// The previous version becomes the backup: a new link to it under the backup's name. The file
// itself is never touched here, so a failure costs the backup only.
std::string keepBackup(FileOps& ops, const std::filesystem::path& file) {
    const std::string bak = AtomicFile::backupOf(file).string();
    // link fails with EEXIST when its new name is taken, so the old backup has to go first; ENOENT
    // just means there was none.
    if (ops.unlink(bak) != 0 && errno != ENOENT) return "cannot replace the backup " + inQuotes(bak) + ": " + lastError();
    if (ops.link(file.string(), bak) != 0) return "cannot keep the backup " + inQuotes(bak) + ": " + lastError();
    return {};
}

}  // namespace

std::filesystem::path AtomicFile::backupOf(const std::filesystem::path& file) {
    std::filesystem::path bak = file;
    bak += ".bak";
    return bak;
}

AtomicFile::Outcome AtomicFile::write(const std::filesystem::path& file, std::string_view bytes, bool keepBak,
                                      FileOps& ops) {
    Outcome out;
    // A bare file name has an empty parent path, which could not be opened for the folder sync;
    // "." names the same place.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        out.error = "cannot create folder " + inQuotes(folder) + ": " + ec.message();
        return out;
    }

    // Keep the permissions the file had (mkstemp makes 0600, which new files keep).
    struct stat st {};
    // Taken before anything is written, since both the mode and the question whether there is a
    // version to back up concern the old file.
    const bool existed = ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    auto temp = writeTemporary(file, bytes, ops, out.error);
    if (!temp) return out;
    // The mask strips the file type and leaves the permission bits: 0100644 becomes 0644.
    if (existed) ::chmod(temp->c_str(), st.st_mode & 07777);
    if (keepBak && existed) out.warning = keepBackup(ops, file);
    // The name now leads to the new file, while a backup linked above still leads to the old one.
    if (ops.rename(*temp, file.string()) != 0) {
        out.error = "cannot rename the new " + inQuotes(file) + " into place: " + lastError();
        ops.unlink(*temp);
        return out;
    }
    out.ok = syncFolder(ops, folder, out.error);
    return out;
}

std::optional<std::string> AtomicFile::writeTemporary(const std::filesystem::path& file, std::string_view bytes,
                                                      FileOps& ops, std::string& error) {
    // The temporary's name begins with the full path of the file, so both are in one folder; a
    // rename across file systems would fail.
    std::string temp = file.string() + kTempInfix + std::string(kTempRandom, 'X');
    int fd = ops.createTemp(temp);
    if (fd < 0) {
        error = "cannot create a temporary file beside " + inQuotes(file) + ": " + lastError();
        return std::nullopt;
    }
    // Errors name the file, not the temporary's random name, so the same fault reads the same twice.
    auto fail = [&](const char* what) {
        // lastError comes first, because the close and unlink below may set errno themselves.
        error = std::string(what) + " " + inQuotes(file) + ": " + lastError();
        if (fd >= 0) ops.close(fd);
        ops.unlink(temp);
        return std::nullopt;
    };
    if (!writeAll(ops, fd, bytes)) return fail("cannot write the new");
    if (ops.syncFile(fd) != 0) return fail("cannot sync the new");
    const int closed = ops.close(fd);
    // Tells fail that the descriptor is gone. Even a failed close releases it, and a second close
    // could hit a file that another thread has opened under the same number.
    fd = -1;
    if (closed != 0) return fail("cannot close the new");
    return temp;
}

void AtomicFile::removeLeftovers(const std::filesystem::path& file, FileOps& ops) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string prefix = file.filename().string() + kTempInfix;
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "a.json" the prefix "a.json.tmp-" has 11 characters, so only names of exactly 17
        // that begin with it pass.
        if (name.size() != prefix.size() + kTempRandom || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code statEc;
        // is_regular_file follows links, so a link to a regular file has to be ruled out
        // separately.
        if (!it->is_regular_file(statEc) || it->is_symlink(statEc)) continue;
        // One still being written by another copy of the game is seconds old at most.
        const auto age = now - std::filesystem::last_write_time(it->path(), statEc);
        // A time stamp in the future gives a negative age, so such a file stays as well.
        if (statEc || age < std::chrono::minutes(1)) continue;
        ops.unlink(it->path().string());
    }
}

}  // namespace eng
