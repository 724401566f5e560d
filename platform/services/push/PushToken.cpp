#include "platform/services/push/PushToken.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/prefs/AtomicFile.h"

namespace services {

bool PushToken::isToken(const std::string& text) {
    if (text.size() != 2 * kBytes) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string PushToken::make() {
    unsigned char bytes[kBytes];
    size_t got = 0;
    while (got < kBytes) {
        ssize_t n = getrandom(bytes + got, kBytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got < kBytes) {
        std::ifstream urandom("/dev/urandom", std::ios::binary);
        if (!urandom.read(reinterpret_cast<char*>(bytes), kBytes)) return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string PushToken::loadOrMake(const std::filesystem::path& file, std::string& warning) {
    if (file.empty()) {
        warning = "push messaging: no folder to keep the registration token in; this run uses one of its own";
        std::string token = make();
        if (token.empty()) warning = "push messaging: the system gave no random bytes to make a registration token from";
        return token;
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string token = text.str();
        while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.pop_back();
        if (in && isToken(token)) return token;
        // Kept, as the prefs store keeps a file it cannot read: moved aside to FILE.corrupt-N.
        std::filesystem::path aside;
        for (int n = 1;; ++n) {
            aside = file;
            aside += ".corrupt-" + std::to_string(n);
            if (!std::filesystem::exists(aside, ec)) break;
        }
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            warning = "push messaging: " + file.string() + " does not hold a registration token and cannot be set "
                      "aside (" + ec.message() + "); this run uses a token of its own";
            return make();
        }
        warning = "push messaging: " + file.string() + " does not hold a registration token; set aside as " +
                  aside.filename().string() + ", a new one is made";
    }
    std::string token = make();
    if (token.empty()) {
        warning = "push messaging: the system gave no random bytes to make a registration token from";
        return token;
    }
    std::string error;
    if (!eng::AtomicFile::write(file, token + "\n", error)) {
        warning = "push messaging: cannot keep the registration token: " + error;
        return token;
    }
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return token;
}

}  // namespace services
