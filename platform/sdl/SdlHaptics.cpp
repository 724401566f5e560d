#include "platform/sdl/SdlHaptics.h"

#include "platform/sdl/GameControllers.h"

namespace sdl {

SdlHaptics::Pulse SdlHaptics::pulseFor(eng::HapticPreset preset) {
    // Rigid and medium impacts lean on the heavy motor, selection and light ones on the light one.
    switch (preset) {
        case eng::HapticPreset::RigidImpact: return {0xC000, 0xFFFF, 60};
        case eng::HapticPreset::Selection: return {0x0000, 0x6000, 25};
        case eng::HapticPreset::LightImpact: return {0x2000, 0x8000, 35};
        case eng::HapticPreset::MediumImpact: return {0x8000, 0xA000, 50};
        case eng::HapticPreset::SoftImpact: return {0x5000, 0x3000, 80};
    }
    return {0, 0, 0};
}

void SdlHaptics::play(eng::HapticPreset preset) {
    SDL_GameController* c = controllers_.current();
    if (!c) return;
    Pulse p = pulseFor(preset);
    SDL_GameControllerRumble(c, p.low, p.high, p.ms);   // a controller without motors just says no
}

}  // namespace sdl
