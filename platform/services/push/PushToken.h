#pragma once
// This install's registration token: 32 random bytes from the system, written as 64 hexadecimal
// digits. It is made once and kept in a file of its own (beside the prefs file, readable by the
// user only), not among the game's preferences. A file that does not hold a token is set aside as
// FILE.corrupt-N (as the prefs store does) and a new token made.
//
// The token names this install to whoever sends push messages: it is never logged.
#include <filesystem>
#include <string>

namespace services {

class PushToken {
public:
    static constexpr std::size_t kBytes = 32;

    // The kept token, or a new one (kept when `file` is not empty). `warning` tells, in one line,
    // when the file could not be read or written; a token is returned all the same, unless the
    // system has no random bytes to give (then it is empty).
    static std::string loadOrMake(const std::filesystem::path& file, std::string& warning);
    static bool isToken(const std::string& text);
    static std::string make();   // empty when the system gives no random bytes
};

}  // namespace services
