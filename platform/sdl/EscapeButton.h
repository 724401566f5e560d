#pragma once
// The Escape key, a phone's back key and a controller's Start stand for the pause and continue
// buttons: they press the topmost one bound to OnPause or Continue that a tap could reach (see
// ShownButton).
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
