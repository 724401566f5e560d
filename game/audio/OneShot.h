#pragma once
// The one-shot rule both scenes' sound players share: with sound effects on, a clip plays on the
// owner's main source when it is idle, else on a temporary child source that removes itself when the
// clip ends, so overlapping effects never cut each other off.
#include "engine/content/Assets.h"

namespace eng {
class AudioSource;
class Component;
}  // namespace eng

void PlayOneShot(eng::Component& owner, eng::AudioSource* mainSource, const eng::AudioClipAsset* clip, float vol);
