#pragma once
// Colours as red, green, blue and alpha, each a 32-bit float from 0 to 1.
#include <string_view>

namespace eng {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color& o) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color lerp(const Color& p, const Color& q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    // "#rrggbb" (opaque) or "#rrggbbaa", in either case; false, leaving `out` alone, for anything else.
    static bool fromHex(std::string_view text, Color& out);
};

}  // namespace eng
