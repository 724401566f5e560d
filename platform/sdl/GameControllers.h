#pragma once
// The game controllers plugged in, through SDL's game-controller API (any pad SDL knows a mapping
// for): each is opened when it arrives, at start or mid-run, and closed when it leaves. The one
// the player last pressed a button on is the one that rumbles for the haptic presets.
#include <SDL.h>

#include <vector>

namespace sdl {

class GameControllers {
public:
    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Opens every controller already plugged in (SDL's game-controller subsystem must be started).
    void openAll();
    // Device added / removed, and buttons (to know which one is in use). Returns true when the
    // event was a controller's own being unplugged, so the caller can let go of what it held.
    bool handle(const SDL_Event& e);

    size_t count() const { return open_.size(); }
    // The controller last used, else the first plugged in; null with none.
    SDL_GameController* current() const;

private:
    void open(int deviceIndex);
    std::vector<SDL_GameController*> open_;
    SDL_JoystickID lastUsed_ = -1;
};

}  // namespace sdl
