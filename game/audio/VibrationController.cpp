/*
 * Maps each public trigger to one haptic preset and sends them all through Pulse, which checks the
 * stored switch and the player reference. Callers reach the component through Instance, which
 * awake sets.
 */
#include "game/audio/VibrationController.h"

#include "engine/content/ContentError.h"
#include "engine/haptics/HapticPlayer.h"
#include "game/state/StoredPrefs.h"

void VibrationController::reflect(eng::TypeBuilder<VibrationController>& t) {
    t.staticField("Instance", &VibrationController::Instance)
        .field("DemoManager", &VibrationController::DemoManager)
        .method("Frequency_A", &VibrationController::Frequency_A)
        .method("Frequency_B", &VibrationController::Frequency_B)
        .method("Frequency_C", &VibrationController::Frequency_C)
        .method("Frequency_D", &VibrationController::Frequency_D)
        .method("Frequency_E", &VibrationController::Frequency_E);
}

void VibrationController::awake() {
    Instance = this;
    // A missing player is reported here and nothing more; Pulse tests the reference again and
    // stays silent without it.
    if (!DemoManager) eng::reportContentError(*this, "DemoManager", "needs the scene's HapticPlayer");
}

void VibrationController::Pulse(eng::HapticPreset preset) {
    // Only 0 counts as off: a stored 2 would still pulse, while PlayOneShot needs its own switch
    // to be exactly 1.
    if (StoredPrefs::HapticPref() == 0) return;
    if (auto* player = DemoManager.get()) player->play(preset);
}

void VibrationController::Frequency_A() { Pulse(eng::HapticPreset::RigidImpact); }
void VibrationController::Frequency_B() { Pulse(eng::HapticPreset::Selection); }
void VibrationController::Frequency_C() { Pulse(eng::HapticPreset::LightImpact); }
void VibrationController::Frequency_D() { Pulse(eng::HapticPreset::MediumImpact); }
void VibrationController::Frequency_E() { Pulse(eng::HapticPreset::SoftImpact); }
