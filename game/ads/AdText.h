#pragma once
// Numbers in the ad adapters' log lines, written as the game's logs have always shown them: a
// whole number without a fraction ("10"), any other with the fewest digits that read back the
// same ("2.5").
#include <charconv>
#include <string>

inline std::string AdNumberText(double value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}
