#pragma once
// Sound through SDL_mixer: each audio source of the engine plays on a mixer channel of its own, so
// several loops sound at once, each at its own volume. Clips are decoded on first use and kept.
// With no audio device (a build machine), output runs on SDL's dummy driver: everything works and
// nothing is heard.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Services.h"

struct Mix_Chunk;

namespace sdl {

class SdlAudioOutput : public eng::AudioOutput {
public:
    SdlAudioOutput();   // opens the device (the SDL audio subsystem must be free to start)
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void start(int sourceId, const eng::AudioClipAsset& clip, float volume, bool loop) override;
    void setVolume(int sourceId, float volume) override;
    void stop(int sourceId) override;
    void setMuted(bool muted) override;

    bool open() const { return open_; }
    const std::string& driver() const { return driver_; }
    // Seconds of sound in the decoded clip; 0 when it cannot be decoded (reported once).
    float decodedLength(const eng::AudioClipAsset& clip);
    bool isPlaying(int sourceId) const;

private:
    Mix_Chunk* chunk(const eng::AudioClipAsset& clip);
    int channelOf(int sourceId) const;   // -1 when the source's last sound has ended or was cut
    int freeChannel();

    bool open_ = false;
    bool muted_ = false;
    std::string driver_;
    int bytesPerSecond_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;   // by file; nullptr once a file failed
    std::unordered_map<int, int> channels_;               // source id -> channel it last started on
    std::vector<int> owner_;                              // channel -> source id that last started there
};

}  // namespace sdl
