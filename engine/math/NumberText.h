#pragma once
// Numbers as tools write and read them (the headless driver's scripts and traces): the shortest
// text that reads back as the same float, and strict decimal forms with no '+', no hex, no blanks
// and nothing after the number.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class NumberText {
public:
    // "0.1" for 0.1f, not "0.100000001".
    static std::string shortest(float v);
    // "12", "-0.5", "1e3"; finite only.
    static std::optional<double> decimal(std::string_view text);
    // "12", "-3"; within 32 bits.
    static std::optional<int> whole(std::string_view text);
};

}  // namespace eng
