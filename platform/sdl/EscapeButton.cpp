/*
 * Finds or presses a button by handing ShownButton one shared list of two names, so both calls
 * agree on which buttons count.
 */
#include "platform/sdl/EscapeButton.h"

#include "platform/sdl/ShownButton.h"

namespace sdl {

namespace {
constexpr std::string_view kPauseOrContinue[] = {"OnPause", "Continue"};
}

eng::Button* EscapeButton::find(eng::World& world) { return ShownButton::find(world, kPauseOrContinue); }

bool EscapeButton::press(eng::World& world) { return ShownButton::press(world, kPauseOrContinue); }

}  // namespace sdl
