#include "platform/sdl/PauseRequest.h"

#include "platform/sdl/ShownButton.h"

namespace sdl {

namespace {
constexpr std::string_view kPause[] = {"OnPause"};
constexpr std::string_view kContinue[] = {"Continue"};

// The pause panel is up when its continue button is shown; the desktop knows the run is paused
// by what the player would see.
bool pausePanelShown(eng::World& world) { return ShownButton::find(world, kContinue) != nullptr; }
}  // namespace

void PauseRequest::update(eng::World& world) {
    if (!pending_) return;
    // The pause button ignores a press during the count-down or a fall, so the request holds
    // until the panel is really up.
    if (!pausePanelShown(world)) ShownButton::press(world, kPause);
    if (pausePanelShown(world)) pending_ = false;
}

}  // namespace sdl
