#pragma once
// The prefs store's file operations, in one place, so that a test can make any one of them fail
// with the error a full disk, a failing card or a locked folder would give (ENOSPC, EIO, EACCES)
// and see that the store keeps its old file and its values. Each call is the POSIX call of the same
// name and returns what it returns, with errno set on failure.
//
// Any thread: the store's writer thread calls it too.
#include <sys/types.h>

#include <string>

namespace eng {

enum class FileOp { OpenRead, Read, CreateTemp, Write, SyncFile, Close, Rename, Link, Unlink, OpenFolder, SyncFolder };

const char* fileOpName(FileOp op);

class FileOps {
public:
    virtual ~FileOps() = default;

    int openRead(const std::string& path);         // O_RDONLY, never follows a final link, never blocks on a pipe
    ssize_t read(int fd, void* buffer, size_t size);
    int createTemp(std::string& pathTemplate);     // mkstemp: "...XXXXXX" becomes the name made
    ssize_t write(int fd, const void* bytes, size_t size);
    int syncFile(int fd);                          // fsync of a file
    int close(int fd);
    int rename(const std::string& from, const std::string& to);
    int link(const std::string& from, const std::string& to);
    int unlink(const std::string& path);
    int openFolder(const std::string& path);
    int syncFolder(int fd);                        // fsync of a folder, so a rename in it is durable

    static FileOps& system();  // the real thing, with nothing injected

protected:
    // Asked before each operation: an errno other than 0 makes the operation fail with it, without
    // touching the disk. Tests override it to inject faults and to record the order of calls.
    virtual int injectedError(FileOp op, const std::string& path) { return 0; }
};

}  // namespace eng
