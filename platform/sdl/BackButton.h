#pragma once
// A controller's B goes back: it presses the topmost shown button that leaves what is on screen
// for the one under it (see ShownButton): a home-screen panel's close button (the shop, the
// settings, the information panel, the review and update prompts), the save-me offer's "no
// thanks", the pause panel's continue, the fail screen's home. With none shown it does nothing.
namespace eng {
class World;
class Button;
}  // namespace eng

namespace sdl {

class BackButton {
public:
    static eng::Button* find(eng::World& world);
    static bool press(eng::World& world);   // false when no such button is shown
};

}  // namespace sdl
