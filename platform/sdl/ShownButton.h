#pragma once
// Keys and controller buttons that stand for buttons of the game's screens press them as a tap
// would: the first button, from the top of the screen down, whose click calls one of the given
// handler methods and that a tap at its centre would press becomes the selection, then clicks. A
// button that is shown but out of the screen (the top bar waits above it until jumping is
// enabled) or under a widget that takes the press is out of a tap's reach, and so of theirs. With
// none in reach nothing happens.
#include <functional>
#include <span>
#include <string_view>

namespace eng {
class World;
class Button;
}  // namespace eng

namespace sdl {

class ShownButton {
public:
    using Methods = std::span<const std::string_view>;
    static eng::Button* find(eng::World& world, Methods methods);
    static bool press(eng::World& world, Methods methods);   // false when no such button is shown
    // Hears every press, just before its click (a recording of the session notes the button).
    using Observer = std::function<void(eng::Button&)>;
    static void setObserver(Observer observer);
};

}  // namespace sdl
