/*
 * Converts session events to the name and argument text of a replay line and back. name() and
 * args() give the two halves of the written form, and parse() takes the same halves, checks them
 * strictly and rebuilds the event. Both directions share one table of names, and floats are
 * printed so that they return bit for bit, which lets a played replay see the recorded points.
 */
#include "engine/replay/SessionEvent.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
// Indexed by the value of SessionEvent::Kind, so both must keep the same order: "press-game" is
// entry 3, as PressGame is 3. A new kind needs its name at the same place.
constexpr const char* kNames[] = {"press",  "move",    "release",    "press-game", "click",
                                  "online", "offline", "background", "foreground"};

// Enough digits to read back the same 32-bit float.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}
// The same float back, exactly, or false.
bool readFloat(const std::string& word, float& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The end test refuses trailing characters, as in "12.5x", and isfinite refuses "inf" and
    // "nan", which from_chars itself accepts.
    return !word.empty() && ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}
}  // namespace

SessionEvent SessionEvent::pointer(Input::Kind kind, Vec2 pos, bool toUi) {
    SessionEvent e;
    e.pos = pos;
    switch (kind) {
        // Only a press records whether the UI saw it; moves and releases are written alike for
        // both.
        case Input::Kind::Press: e.kind = toUi ? Kind::Press : Kind::PressGame; break;
        case Input::Kind::Move: e.kind = Kind::Move; break;
        case Input::Kind::Release: e.kind = Kind::Release; break;
    }
    return e;
}

const char* SessionEvent::name() const { return kNames[static_cast<int>(kind)]; }

std::string SessionEvent::args() const {
    switch (kind) {
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
        case Kind::PressGame: return number(pos.x) + " " + number(pos.y);
        case Kind::Click: return path;
        default: return std::string();
    }
}

bool SessionEvent::isOne(const std::string& name) {
    for (const char* n : kNames)
        if (name == n) return true;
    return false;
}

std::optional<SessionEvent> SessionEvent::parse(const std::string& name, const std::string& args, std::string& why) {
    SessionEvent e;
    int k = 0;
    while (k < static_cast<int>(std::size(kNames)) && name != kNames[k]) ++k;
    // The search ran off the table, so k must not be cast to a Kind.
    if (k == static_cast<int>(std::size(kNames))) {
        why = "unknown event \"" + name + "\"";
        return std::nullopt;
    }
    e.kind = static_cast<Kind>(k);
    switch (e.kind) {
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
        case Kind::PressGame: {
            // Splits at the first space: "12.5 -300" gives "12.5" and "-300". A third number stays
            // in the second word, "2 3" for "1 2 3", and readFloat refuses it.
            const size_t sp = args.find(' ');
            if (sp == std::string::npos || !readFloat(args.substr(0, sp), e.pos.x) ||
                !readFloat(args.substr(sp + 1), e.pos.y)) {
                why = name + ": expected the canvas point X Y, got \"" + args + "\"";
                return std::nullopt;
            }
            return e;
        }
        case Kind::Click:
            // Only the first character is checked; whether the path leads to a button is not
            // decided here.
            if (args.empty() || (args.front() != '/' && args.front() != '#')) {
                why = "click: expected the path of a button (/Root/Child or #0/1), got \"" + args + "\"";
                return std::nullopt;
            }
            e.path = args;
            return e;
        default:
            if (!args.empty()) {
                why = name + " takes nothing after it, got \"" + args + "\"";
                return std::nullopt;
            }
            return e;
    }
}

}  // namespace eng
