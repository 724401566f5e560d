/*
 * Runs an effect on the owner's idle main source, or else on a throwaway child object built for
 * that one clip.
 */
#include "game/audio/OneShot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/state/StoredPrefs.h"

void PlayOneShot(eng::Component& owner, eng::AudioSource* mainSource, const eng::AudioClipAsset* clip, float vol) {
    if (StoredPrefs::SoundPref() != 1 || !clip) return;
    // A null main source also falls through to the temporary child, so a caller without one still
    // gets its sound.
    if (mainSource && !mainSource->isPlaying()) {
        mainSource->setClip(clip);
        mainSource->setVolume(vol);
        mainSource->play();
        return;
    }
    eng::World& world = owner.world();
    eng::GameObject* temp = world.createObject("OneShotAudio", &owner.gameObject());
    auto* src = temp->addComponent<eng::AudioSource>();
    src->setPlayOnAwake(false);
    src->setLoop(false);
    src->setClip(clip);
    src->setVolume(vol);
    src->play();
    world.destroy(temp, clip->length);
}
