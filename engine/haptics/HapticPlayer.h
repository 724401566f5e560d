#pragma once
// Plays the platform's fixed haptic presets (rigid, selection, light, medium and soft impact):
// a controller's rumble on the desktop, the vibrator on a phone, a `haptic` line in the headless
// trace. The component is what scenes hold; the pulse itself goes to World::haptics().
#include "engine/core/Services.h"
#include "engine/scene/Component.h"

namespace eng {

class HapticPlayer : public Component {
public:
    void play(HapticPreset preset);

    template <class B>
    static void reflect(B&) {}
};

}  // namespace eng
