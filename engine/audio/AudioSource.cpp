/*
 * Keeps a record of the last start (clip, loop flag, real start time, volume sent) and works out
 * from it whether the sound still runs, without asking the output. play() writes that record;
 * stop(), update() and the volume setters test it through isPlaying(). update() also retires a
 * one-shot that has run out and picks up clip and volume values that bypassed the setters.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

int nextSourceId() {
    static int counter = 0;
    return ++counter;
}

float clampVolume(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }   // NaN reads as 0

// Real time can land a hair short of a clip's exact end after many frames of 1/60 s.
constexpr double kEndTolerance = 1e-6;

}  // namespace

AudioSource::AudioSource() : id_(nextSourceId()) {}

float AudioSource::heardVolume() const { return mute_ ? 0.0f : clampVolume(volume_); }

void AudioSource::setClip(const AudioClipAsset* clip) {
    if (clip == clip_) return;
    clip_ = clip;
    if (playing_) stop();
}

void AudioSource::setVolume(float v) {
    volume_ = clampVolume(v);
    forwardVolume();
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    forwardVolume();
}

void AudioSource::forwardVolume() {
    if (!isPlaying()) return;
    float heard = heardVolume();
    // update() comes through here while the source plays, so only a change in the heard volume
    // reaches the output; moving the volume while muted sends nothing.
    if (heard == sentVolume_) return;
    sentVolume_ = heard;
    world().audio().setVolume(id_, heard);
}

void AudioSource::play() {
    if (!clip_) {
        Log::warning("AudioSource on " + gameObject().path() + ": play() without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on " + gameObject().path() + ": cannot play a disabled source (clip " +
                     clip_->name + ")");
        return;
    }
    volume_ = clampVolume(volume_);
    playing_ = true;
    playedClip_ = clip_;
    playedLoop_ = loop_;
    startedAt_ = world().time().realTime();
    sentVolume_ = heardVolume();
    world().audio().start(id_, *clip_, sentVolume_, loop_);
}

void AudioSource::stop() {
    if (!playing_) return;
    // Asked before playing_ is cleared, since isPlaying() answers false afterwards.
    bool sounding = isPlaying();
    playing_ = false;
    // A one-shot that has run out has already ended on the output by itself.
    if (sounding) world().audio().stop(id_);
}

void AudioSource::halt() {
    if (playing_) stop();
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (playedLoop_) return true;
    // Measured against the clip taken at play(), as setClip() replaces clip_ before it calls
    // stop(). A 2 s clip counts as ended from about 1.999999 s.
    return world().time().realTime() - startedAt_ < static_cast<double>(playedClip_->length) - kEndTolerance;
}

double AudioSource::playbackTime() const { return isPlaying() ? world().time().realTime() - startedAt_ : 0; }

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { halt(); }

void AudioSource::onDestroy() { halt(); }

void AudioSource::update() {
    if (!playing_) return;
    // A clip written straight into the field skips setClip(), so the change is caught here.
    if (clip_ != playedClip_) {
        stop();
        return;
    }
    if (!isPlaying()) {
        playing_ = false;   // ran to its end
        return;
    }
    volume_ = clampVolume(volume_);
    forwardVolume();
}

}  // namespace eng
