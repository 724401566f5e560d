/*
 * Passes each started clip's name, volume and loop flag to the trace.
 */
#include "platform/headless/HeadlessAudio.h"

#include "engine/content/Assets.h"

namespace headless {

void HeadlessAudio::start(int, const eng::AudioClipAsset& clip, float volume, bool loop) {
    trace_.sound(clip.name, volume, loop);
}

}  // namespace headless
