/*
 * Both hooks scan the world's components for another listener in force: enabling unmutes even when
 * one is found, disabling mutes only when none is.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

// Skips itself, so the answer holds whether or not this listener still counts as enabled.
bool AudioListener::anotherListening() const {
    for (Component* c : world().allComponents())
        if (c != this && !c->removed() && c->isActiveAndEnabled() && !c->gameObject().isPrototype() &&
            dynamic_cast<AudioListener*>(c))
            return true;
    return false;
}

void AudioListener::onEnable() {
    if (anotherListening())
        Log::warning("AudioListener on " + gameObject().path() + ": another audio listener is already enabled");
    world().audio().setMuted(false);
}

void AudioListener::onDisable() {
    if (!anotherListening()) world().audio().setMuted(true);
}

}  // namespace eng
