/*
 * Creates a uniquely named folder in the constructor and deletes it in the destructor, with an
 * empty path_ marking a folder that was not made.
 */
#include "platform/headless/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace headless {

TempFolder::TempFolder(const std::string& prefix, std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {   // mode 0700: nobody else reads the player's settings
        error = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
        return;
    }
    path_ = buf.data();
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace headless
