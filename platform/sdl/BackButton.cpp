#include "platform/sdl/BackButton.h"

#include "platform/sdl/ShownButton.h"

namespace sdl {

namespace {
// The handlers of the buttons that go back, by screen: the home screen's panels, the in-run screens.
constexpr std::string_view kBack[] = {"Hide",         "CloseSetting",   "InfoCloseHere", "CloseReview",
                                        "SkipUpdate",   "ReviveNoThanks", "Continue",      "Home"};
}  // namespace

eng::Button* BackButton::find(eng::World& world) { return ShownButton::find(world, kBack); }

bool BackButton::press(eng::World& world) { return ShownButton::press(world, kBack); }

}  // namespace sdl
