#pragma once
// Haptic presets on the desktop: a rumble of the game controller in use (GameControllers); with
// none plugged in a pulse does nothing.
#include <SDL.h>

#include "engine/core/Services.h"

namespace sdl {

class GameControllers;

class SdlHaptics : public eng::Haptics {
public:
    explicit SdlHaptics(const GameControllers& controllers) : controllers_(controllers) {}

    void play(eng::HapticPreset preset) override;

    struct Pulse {
        Uint16 low, high;   // motor strengths
        Uint32 ms;
    };
    static Pulse pulseFor(eng::HapticPreset preset);

private:
    const GameControllers& controllers_;
};

}  // namespace sdl
