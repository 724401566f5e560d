#pragma once
// Haptic presets on the desktop: a rumble of the first connected game controller that can rumble;
// with none connected a pulse does nothing. Controllers come and go with the loop's device events.
#include <SDL.h>

#include "engine/core/Services.h"

namespace sdl {

class SdlHaptics : public eng::Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void play(eng::HapticPreset preset) override;
    // Controller added / removed events from the loop.
    void handleEvent(const SDL_Event& e);
    bool hasController() const { return controller_ != nullptr; }

    struct Pulse {
        Uint16 low, high;   // motor strengths
        Uint32 ms;
    };
    static Pulse pulseFor(eng::HapticPreset preset);

private:
    void openFirst();
    SDL_GameController* controller_ = nullptr;
};

}  // namespace sdl
