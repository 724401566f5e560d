/*
 * Forwards each preset to the world's haptics, keeping no state.
 */
#include "engine/haptics/HapticPlayer.h"

#include "engine/core/World.h"

namespace eng {

void HapticPlayer::play(HapticPreset preset) { world().haptics().play(preset); }

}  // namespace eng
