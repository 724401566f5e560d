#pragma once
// Sound through SDL_mixer: each audio source of the engine plays on a mixer channel of its own, so
// several loops sound at once, each at its own volume. Clips are decoded on a thread of their own
// (ClipDecoder) and kept: those made ready ahead (prepare) while frames are shown, a long one (music)
// when it is first played, which then starts as soon as it is decoded, a few frames later. A
// short clip played before it is ready is decoded at once, so that its sound is never late.
// With no audio device (a build machine), output runs on SDL's dummy driver: everything works and
// nothing is heard.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Services.h"
#include "platform/sdl/ClipDecoder.h"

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

    // Clips this long or longer (music) are not waited for when played: they start once decoded.
    static constexpr float kLongClipSeconds = 10;

    bool open() const { return open_; }
    // Has `clip` decoded off the main thread, ahead of its first use.
    void prepare(const eng::AudioClipAsset& clip);
    // Takes the decodes finished since the last call, starting the sounds that waited for them
    // (the main thread, once a frame).
    void poll();
    bool ready(const eng::AudioClipAsset& clip) const;   // decoded (or failed), nothing left to wait for
    // Holds the decoder's thread back (see ClipDecoder::hold): the game holds it until its first
    // frame is on screen, so that decoding does not take the cores that frame is drawn with.
    void holdDecoding(bool held) {
        if (decoder_) decoder_->hold(held);
    }
    bool decoding() const { return !decoding_.empty(); }   // a decode in hand (music too)
    const std::string& driver() const { return driver_; }
    // Seconds of sound in the decoded clip; 0 when it cannot be decoded (reported once).
    float decodedLength(const eng::AudioClipAsset& clip);
    // True as well while the source waits for its clip's decode.
    bool isPlaying(int sourceId) const;

private:
    Mix_Chunk* chunk(const eng::AudioClipAsset& clip);   // decoded now if need be
    void decoded(const std::string& path, Mix_Chunk* chunk, const std::string& error);
    void play(int sourceId, Mix_Chunk* c, float volume, bool loop, const std::string& name);
    int channelOf(int sourceId) const;   // -1 when the source's last sound has ended or was cut
    int freeChannel();

    bool open_ = false;
    bool muted_ = false;
    std::string driver_;
    int bytesPerSecond_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;   // by file; nullptr once a file failed
    std::unordered_map<int, int> channels_;               // source id -> channel it last started on
    std::vector<int> owner_;                              // channel -> source id that last started there
    std::unordered_map<std::string, std::string> names_;  // file -> clip name, for the error of a failed decode
    std::unordered_set<std::string> decoding_;            // files handed to the decoder, not back yet
    struct Waiting {
        std::string path, name;
        float volume;
        bool loop;
    };
    std::unordered_map<int, Waiting> waiting_;            // source id -> the long clip it waits for
    std::unique_ptr<ClipDecoder> decoder_;                // last: stopped before the chunks are freed
};

}  // namespace sdl
