#pragma once
// Haptic pulses of the headless driver: each one is a "haptic" event of the trace.
#include "engine/core/Services.h"
#include "platform/headless/Trace.h"

namespace headless {

class HeadlessHaptics : public eng::Haptics {
public:
    explicit HeadlessHaptics(Trace& trace) : trace_(trace) {}
    void play(eng::HapticPreset preset) override { trace_.haptic(eng::hapticPresetName(preset)); }

private:
    Trace& trace_;
};

}  // namespace headless
