/*
 * Fetches the kept registration token, or makes one and keeps it. Whatever stands at the path is
 * checked with isToken; if it fails, it is moved aside before a new token is written, so its
 * contents are not overwritten. An empty result from make means there were no random bytes, and
 * that warning replaces an earlier one. Failing to move or write a file costs only the keeping:
 * the caller still gets a token for this run.
 */
#include "platform/services/push/PushToken.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FileOps.h"
#include "engine/prefs/SetAside.h"

namespace services {

// Capitals are refused, since make writes lowercase digits only.
bool PushToken::isToken(const std::string& text) {
    if (text.size() != 2 * kBytes) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string PushToken::make() {
    unsigned char bytes[kBytes];
    size_t got = 0;
    // getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // from `got`. Other failures leave it for the fallback below.
    while (got < kBytes) {
        ssize_t n = getrandom(bytes + got, kBytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got < kBytes) {
        std::ifstream urandom("/dev/urandom", std::ios::binary);
        // Fills the whole buffer afresh; a short read gives an empty token, not one with unset
        // bytes.
        if (!urandom.read(reinterpret_cast<char*>(bytes), kBytes)) return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        // High half first: 0x3f becomes '3', then 'f'.
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string PushToken::loadOrMake(const std::filesystem::path& file, std::string& warning) {
    const std::string none = "push messaging: the system gave no random bytes to make a registration token from";
    if (file.empty()) {
        warning = "push messaging: no folder to keep the registration token in; this run uses one of its own";
        std::string token = make();
        if (token.empty()) warning = none;
        return token;
    }
    eng::FileOps& ops = eng::FileOps::system();
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling one counts as present and is set aside.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        // A token is one short line: only a regular file is read, and only as much as a token and
        // its line break fill (a pipe would wait for a writer for ever, /dev/zero never ends).
        std::string token;
        bool readable = false;
        if (std::filesystem::status(file, ec).type() == std::filesystem::file_type::regular) {
            std::ifstream in(file, std::ios::binary);
            // 67 bytes: 64 digits, a line break of up to two characters and one to spare, so 65
            // digits are read as 65 and fail isToken.
            char bytes[2 * kBytes + 3];
            in.read(bytes, sizeof bytes);
            // A file shorter than the buffer sets eof and fail but not bad, so it still counts as
            // read.
            readable = !in.bad();
            token.assign(bytes, static_cast<size_t>(in.gcount()));
        }
        while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.pop_back();
        if (readable && isToken(token)) return token;
        // Kept, as the prefs store keeps a file it cannot read: moved aside to FILE.corrupt-N.
        std::string error;
        std::optional<std::filesystem::path> aside = eng::SetAside::move(file, ops, error);
        if (!aside) {
            warning = "push messaging: " + file.string() + " does not hold a registration token and cannot be set "
                      "aside (" + error + "); this run uses a token of its own";
            std::string own = make();
            if (own.empty()) warning = none;
            return own;
        }
        warning = "push messaging: " + file.string() + " does not hold a registration token; set aside as " +
                  aside->filename().string() + ", a new one is made";
    }
    std::string token = make();
    if (token.empty()) {
        warning = none;
        return token;
    }
    eng::AtomicFile::Outcome saved = eng::AtomicFile::write(file, token + "\n", false, ops);
    if (!saved.ok) {
        warning = "push messaging: cannot keep the registration token: " + saved.error;
        return token;
    }
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return token;
}

}  // namespace services
