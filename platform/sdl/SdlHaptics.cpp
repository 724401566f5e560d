#include "platform/sdl/SdlHaptics.h"

namespace sdl {

SdlHaptics::SdlHaptics() { openFirst(); }

SdlHaptics::~SdlHaptics() {
    if (controller_) SDL_GameControllerClose(controller_);
}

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
    if (!controller_) return;
    Pulse p = pulseFor(preset);
    SDL_GameControllerRumble(controller_, p.low, p.high, p.ms);   // a controller without motors just says no
}

void SdlHaptics::openFirst() {
    if (controller_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((controller_ = SDL_GameControllerOpen(i))) return;
    }
}

void SdlHaptics::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        openFirst();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && controller_) {
        SDL_Joystick* j = SDL_GameControllerGetJoystick(controller_);
        if (j && SDL_JoystickInstanceID(j) == e.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            openFirst();
        }
    }
}

}  // namespace sdl
