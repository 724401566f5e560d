/*
 * Keeps a window's placement in a small JSON file and adapts it to the displays found later.
 * Reading checks every value before a placement is handed out, so a caller gets either a complete
 * one or none. Writing fills a temporary file beside the target and then renames it over the
 * target. Fitting works on a copy and leaves the stored placement as it was.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sdl {

namespace {
constexpr int kFormat = 1;
constexpr int kGrip = 40;   // how much of the top edge must be on a display for the player to grab it

// Reads as long long so that a number too big for int, such as 3000000000, meets the range check
// before it is narrowed. 540.0 is refused, being a float in JSON. `out` changes only on success.
bool wholeIn(const nlohmann::json& doc, const char* key, int lo, int hi, int& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return false;
    long long v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// An absent key leaves `out` as the caller set it; false comes back only for a value of another
// type, such as 1 or "true".
bool flagIn(const nlohmann::json& doc, const char* key, bool& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;   // absent: false
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}
}  // namespace

std::optional<WindowPlacement> WindowPlacement::read(const std::filesystem::path& file, std::string& warning) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string where = "window place " + file.string() + ": ";
    if (!in) {
        warning = where + "cannot be read; the window opens at its first place";
        return std::nullopt;
    }
    // The last argument turns exceptions off: malformed text, an empty file included, gives a
    // discarded value that the next test catches.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        warning = where + "is not a JSON object; the window opens at its first place";
        return std::nullopt;
    }
    if (!doc.contains("format") || doc["format"] != kFormat) {
        warning = where + "has no \"format\": 1; the window opens at its first place";
        return std::nullopt;
    }
    WindowPlacement p;
    // 1048576 either way, which keeps sums such as x + width in fittedTo() far from int overflow.
    constexpr int kFar = 1 << 20;
    if (!wholeIn(doc, "width", kMinWidth, 16384, p.width) || !wholeIn(doc, "height", kMinHeight, 16384, p.height)) {
        warning = where + "needs \"width\" from 90 and \"height\" from 160, whole numbers up to 16384; "
                          "the window opens at its first place";
        return std::nullopt;
    }
    const bool hasX = doc.contains("x"), hasY = doc.contains("y");
    // Both keys or neither: a lone "x" is refused rather than paired with a default y.
    if (hasX != hasY || (hasX && (!wholeIn(doc, "x", -kFar, kFar, p.x) || !wholeIn(doc, "y", -kFar, kFar, p.y)))) {
        warning = where + "needs \"x\" and \"y\" together, as whole numbers; the window opens at its first place";
        return std::nullopt;
    }
    p.positioned = hasX;
    if (!flagIn(doc, "maximized", p.maximized) || !flagIn(doc, "fullScreen", p.fullScreen)) {
        warning = where + "\"maximized\" and \"fullScreen\" are true or false; the window opens at its first place";
        return std::nullopt;
    }
    return p;
}

bool WindowPlacement::write(const std::filesystem::path& file, std::string& error) const {
    nlohmann::ordered_json doc = {{"format", kFormat}, {"width", width}, {"height", height}};
    if (positioned) {
        doc["x"] = x;
        doc["y"] = y;
    }
    doc["maximized"] = maximized;
    doc["fullScreen"] = fullScreen;
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows may refuse to rename
        // a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        // Buffered text may reach the disk only here, so the stream is tested after the flush.
        out.flush();
        if (!out) {
            error = "window place " + file.string() + ": cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = "window place " + file.string() + ": cannot replace it (" + ec.message() + ")";
        return false;
    }
    return true;
}

WindowPlacement WindowPlacement::fittedTo(const std::vector<SDL_Rect>& displays) const {
    WindowPlacement p = *this;
    if (displays.empty()) return p;   // nothing to check against
    const SDL_Rect* home = nullptr;
    if (p.positioned) {
        // The strip the player can drag by. The first display showing enough of it becomes home,
        // even if a later one shows more. On a display spanning x 0 to 1920, a window at x 1880
        // shows 40 pixels and stays; at 1890 it shows 30 and does not.
        const SDL_Rect top{p.x, p.y, p.width, kGrip};
        for (const SDL_Rect& d : displays) {
            SDL_Rect overlap;
            if (SDL_IntersectRect(&top, &d, &overlap) && overlap.w >= std::min(kGrip, p.width)) {
                home = &d;
                break;
            }
        }
        if (!home) p.positioned = false;
    }
    if (!home) home = &displays.front();
    {
        // The inner max keeps the upper bound from falling below the lower, which std::clamp does
        // not allow: on a display 80 wide the width becomes 90.
        p.width = std::clamp(p.width, kMinWidth, std::max(kMinWidth, home->w));
        p.height = std::clamp(p.height, kMinHeight, std::max(kMinHeight, home->h));
        if (p.positioned) {
            // Needs the width already fitted. The whole window is pulled inside: width 540 at x
            // 1700 on a display spanning 0 to 1920 moves to 1380.
            p.x = std::clamp(p.x, home->x, std::max(home->x, home->x + home->w - p.width));
            p.y = std::clamp(p.y, home->y, std::max(home->y, home->y + home->h - p.height));
        }
    }
    return p;
}

}  // namespace sdl
