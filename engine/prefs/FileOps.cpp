/*
 * Puts one question, injectedError, in front of each POSIX call that the prefs code makes through
 * this class. An answer of 0 lets the call run; another value becomes errno and the wrapper
 * returns -1, so callers handle both kinds of failure by the same path. The wrappers add no
 * retries: short writes and EINTR are left to the caller.
 */
#include "engine/prefs/FileOps.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

namespace {
// Passed by the operations that know only a descriptor, so an override can tell those apart by the
// FileOp but not by file.
const std::string kNoPath;
}  // namespace

const char* fileOpName(FileOp op) {
    switch (op) {
        case FileOp::OpenRead: return "open";
        case FileOp::Read: return "read";
        case FileOp::CreateTemp: return "create";
        case FileOp::Write: return "write";
        case FileOp::SyncFile: return "fsync";
        case FileOp::Close: return "close";
        case FileOp::Rename: return "rename";
        case FileOp::Link: return "link";
        case FileOp::Unlink: return "unlink";
        case FileOp::OpenFolder: return "open folder";
        case FileOp::SyncFolder: return "fsync folder";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

// Each wrapper: ask the seam first, then make the real call.
#define ENG_FILE_OP(op, path)                           \
    if (int injected = injectedError(op, path)) {       \
        errno = injected;                               \
        return -1;                                      \
    }

int FileOps::openRead(const std::string& path) {
    ENG_FILE_OP(FileOp::OpenRead, path)
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

ssize_t FileOps::read(int fd, void* buffer, size_t size) {
    ENG_FILE_OP(FileOp::Read, kNoPath)
    return ::read(fd, buffer, size);
}

int FileOps::createTemp(std::string& pathTemplate) {
    // mkostemp writes the name it made over the X's in the string's own buffer, so the length
    // stays the same. O_CLOEXEC keeps the descriptor from programs started by exec.
    ENG_FILE_OP(FileOp::CreateTemp, pathTemplate)
    return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

ssize_t FileOps::write(int fd, const void* bytes, size_t size) {
    ENG_FILE_OP(FileOp::Write, kNoPath)
    return ::write(fd, bytes, size);
}

int FileOps::syncFile(int fd) {
    ENG_FILE_OP(FileOp::SyncFile, kNoPath)
    return ::fsync(fd);
}

int FileOps::close(int fd) {
    // Written out because ENG_FILE_OP would return with the descriptor still open.
    if (int injected = injectedError(FileOp::Close, kNoPath)) {
        ::close(fd);  // a failed close still releases the descriptor
        // Set after the real close, which may change errno.
        errno = injected;
        return -1;
    }
    return ::close(fd);
}

int FileOps::rename(const std::string& from, const std::string& to) {
    // The seam is given the destination only; link does the same.
    ENG_FILE_OP(FileOp::Rename, to)
    return ::rename(from.c_str(), to.c_str());
}

int FileOps::link(const std::string& from, const std::string& to) {
    ENG_FILE_OP(FileOp::Link, to)
    return ::link(from.c_str(), to.c_str());
}

int FileOps::unlink(const std::string& path) {
    ENG_FILE_OP(FileOp::Unlink, path)
    return ::unlink(path.c_str());
}

int FileOps::openFolder(const std::string& path) {
    ENG_FILE_OP(FileOp::OpenFolder, path)
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int FileOps::syncFolder(int fd) {
    ENG_FILE_OP(FileOp::SyncFolder, kNoPath)
    return ::fsync(fd);
}

#undef ENG_FILE_OP

// The one instance is made on the first call, and C++ makes that initialisation safe between
// threads.
FileOps& FileOps::system() {
    static FileOps ops;
    return ops;
}

}  // namespace eng
