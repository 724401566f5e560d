/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale; a reader refuses any text that the parse did not use up.
 */
#include "engine/math/NumberText.h"

#include <charconv>
#include <cmath>

namespace eng {

std::string NumberText::shortest(float v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

std::optional<double> NumberText::decimal(std::string_view t) {
    if (t.empty() || t.front() == '+') return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // "0x10" stops after its 0 and fails the end check; "inf" parses, so isfinite has to refuse
    // it.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> NumberText::whole(std::string_view t) {
    int n = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return n;
}

}  // namespace eng
