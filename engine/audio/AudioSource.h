#pragma once
// A sound source. The engine keeps its logic (clip, volume, loop, whether it is playing) and the
// world's AudioOutput mirrors it: every play() starts the clip there, a change of volume or mute
// while playing sets the volume there, and stop(), disabling or destroying the source stops it.
//
// Sound runs in real time, not game time: a source that does not loop stops playing once its
// clip's length has passed in real time, whatever the time scale; a looping one plays until
// stopped. The clip and loop are taken at play(); a new clip set while playing stops the sound.
// `volume` is kept within 0..1. A source with `playOnAwake` plays each time it is enabled.
// Each source has an id of its own, which the output uses to tell sources apart.
#include "engine/content/Assets.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    AudioSource();

    int id() const { return id_; }
    const AudioClipAsset* clip() const { return clip_; }
    void setClip(const AudioClipAsset* clip);
    float volume() const { return volume_; }
    void setVolume(float v);
    bool mute() const { return mute_; }
    void setMute(bool on);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts the clip from its beginning (again, if it was playing). Needs a clip and an enabled
    // source on an active object; otherwise it warns and nothing plays.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds of real time since the clip last started; 0 when not playing.
    double playbackTime() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // Picks up values written through the registered fields (content, the headless driver).
    void update() override;

    template <class B>
    static void reflect(B& t) {
        t.field("clip", &AudioSource::clip_);
        t.field("volume", &AudioSource::volume_, FieldRange::unit());
        t.field("loop", &AudioSource::loop_);
        t.field("playOnAwake", &AudioSource::playOnAwake_);
        t.field("mute", &AudioSource::mute_);
        t.method("Play", &AudioSource::play);
        t.method("Stop", &AudioSource::stop);
    }

private:
    float heardVolume() const;
    void forwardVolume();
    void halt();

    const AudioClipAsset* clip_ = nullptr;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;

    int id_;
    bool playing_ = false;
    const AudioClipAsset* playedClip_ = nullptr;
    bool playedLoop_ = false;
    double startedAt_ = 0;   // real time
    float sentVolume_ = 0;   // the volume the output has now
};

}  // namespace eng
