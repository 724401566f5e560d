/*
 * Tracks open pads by SDL instance id, which stays with a pad while it is connected, whereas a
 * device index can shift as others come and go. openAll and the arrival event both go through
 * open, which passes over a pad already held, and the removal event closes it. Button presses only
 * store an id, which current looks up among the open pads when asked.
 */
#include "platform/sdl/GameControllers.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace sdl {

namespace {
SDL_JoystickID idOf(SDL_GameController* c) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)); }
}  // namespace

GameControllers::~GameControllers() {
    // The handles are SDL's, so this has to run before SDL is shut down.
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
}

void GameControllers::openAll() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

void GameControllers::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // Without this check a pad would be listed twice, and its removal would erase only one of the
    // entries.
    for (SDL_GameController* c : open_)
        if (idOf(c) == id) return;   // SDL reports the pads there at start as arrivals too
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        open_.push_back(c);
        eng::Log::info(std::string("controller: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "a pad") +
                       " plugged in");
    } else {
        eng::Log::warning(std::string("controller: cannot open a pad: ") + SDL_GetError());
    }
}

bool GameControllers::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(e.cdevice.which);   // a device index here
            return false;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here the event carries an instance id, not the device index an arrival has.
            auto it = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* c) { return idOf(c) == e.cdevice.which; });
            // A pad that was never opened, for example because opening it failed, is not reported
            // to the caller as lost.
            if (it == open_.end()) return false;
            SDL_GameControllerClose(*it);
            open_.erase(it);
            if (lastUsed_ == e.cdevice.which) lastUsed_ = -1;
            eng::Log::info("controller: unplugged");
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            lastUsed_ = e.cbutton.which;
            return false;
        default:
            return false;
    }
}

SDL_GameController* GameControllers::current() const {
    for (SDL_GameController* c : open_)
        if (idOf(c) == lastUsed_) return c;
    // Reached when no button has been pressed yet or the pad last used is gone.
    return open_.empty() ? nullptr : open_.front();
}

}  // namespace sdl
