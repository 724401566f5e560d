#pragma once
// The prefs file is JSON, which holds only UTF-8: text is checked when it is set, without making a
// copy, and only text that fails gets a repaired copy.
#include <string>
#include <string_view>

namespace eng {

class Utf8 {
public:
    static bool valid(std::string_view text);
    // Each ill-formed sequence (its longest valid start, or one stray byte) becomes U+FFFD.
    static std::string repaired(std::string_view text);
};

}  // namespace eng
