/*
 * Polls AdsManager::IsAdsRunning each frame and sets the AudioListener that start found on the
 * same object to the opposite state.
 */
#include "game/audio/AListener.h"

#include "engine/audio/AudioListener.h"
#include "engine/content/ContentError.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsManager.h"

void AListener::onContentLoaded() {
    if (!gameObject().getComponent<eng::AudioListener>())
        eng::reportContentError(*this, "aListener", "needs the scene's AudioListener on its own object");
}

void AListener::start() { aListener = gameObject().getComponent<eng::AudioListener>(); }

void AListener::update() {
    eng::AudioListener* l = aListener.get();
    if (!l) return;
    // Writes only on a mismatch; a listener switched off elsewhere comes back on at the next
    // update without an ad.
    if (AdsManager::IsAdsRunning && l->enabled())
        l->setEnabled(false);
    else if (!AdsManager::IsAdsRunning && !l->enabled())
        l->setEnabled(true);
}
