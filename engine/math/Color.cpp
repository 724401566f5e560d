/*
 * Reads hex colour text two digits at a time, collecting the channels apart so that a failure
 * cannot half-fill `out`.
 */
#include "engine/math/Color.h"

namespace eng {

namespace {

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

bool Color::fromHex(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 1; i < text.size(); i += 2) {
        int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // With i at 1, 3, 5 and 7, i / 2 picks slots 0 to 3; "80" gives 128 / 255, about 0.502.
        parts[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace eng
