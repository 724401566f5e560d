#pragma once
// The Escape key (and a phone's back key) stands for the pause and continue buttons: it presses
// the first button bound to OnPause or Continue, from the top of the screen down, that a tap at
// its centre would press, as that tap would (it becomes the selection, then clicks). A button that
// is shown but out of the screen (the top bar waits above it until jumping is enabled) or under a
// widget that takes the press cannot be tapped, so Escape leaves it alone too. With none it does
// nothing.
namespace eng {
class World;
class Button;
}  // namespace eng

namespace sdl {

class EscapeButton {
public:
    static eng::Button* find(eng::World& world);
    static bool press(eng::World& world);   // false when no such button is shown
};

}  // namespace sdl
