#pragma once
// The longest run a front end plays: ten days of game time at 60 frames a second. A longer count
// (frames, seconds, until's max, --frames, --bench-frames) is almost always a typo or a runaway
// number, and would keep a test or a tool busy for ever, so it is refused as a bad line or option.
#include <string>

namespace eng {

struct RunLength {
    static constexpr long kFramesPerSecond = 60;
    static constexpr long kMaxSeconds = 10L * 24 * 60 * 60;
    static constexpr long kMaxFrames = kMaxSeconds * kFramesPerSecond;   // 51,840,000

    // "at most 51840000 frames (ten days of game time), got WRITTEN"
    static std::string tooManyFrames(const std::string& written) {
        return "at most " + std::to_string(kMaxFrames) + " frames (ten days of game time), got \"" + written + "\"";
    }
    static std::string tooManySeconds(const std::string& written) {
        return "at most " + std::to_string(kMaxSeconds) + " seconds (ten days of game time), got \"" + written + "\"";
    }
    // Digits with an optional leading minus: a whole number however large, which from_chars may
    // not fit in a long.
    static bool looksWhole(const std::string& s) {
        size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
        if (i >= s.size()) return false;
        for (; i < s.size(); ++i)
            if (s[i] < '0' || s[i] > '9') return false;
        return true;
    }
};

}  // namespace eng
