#pragma once
// Haptic pulses, each a fixed preset of the platform's haptics, played only while the haptics
// switch is on (read before every pulse).
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {
class HapticPlayer;
enum class HapticPreset;
}

class VibrationController : public eng::Component {
public:
    static inline eng::Ref<VibrationController> Instance;
    eng::Ref<eng::HapticPlayer> DemoManager;

    void Frequency_A();   // rigid impact
    void Frequency_B();   // selection
    void Frequency_C();   // light impact
    void Frequency_D();   // medium impact
    void Frequency_E();   // soft impact

    void awake() override;
    static void reflect(eng::TypeBuilder<VibrationController>& t);

private:
    void Pulse(eng::HapticPreset preset);
};
