#pragma once
// The Escape key (and a phone's back key) stands for the pause and continue buttons: it presses
// the first shown, clickable button, from the top of the screen down, that is bound to OnPause or
// Continue, as a tap on it would (it becomes the selection, then clicks). With none shown it does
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
