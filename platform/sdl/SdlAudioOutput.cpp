/*
 * Maps the engine's sound sources onto mixer channels and keeps decoded clips by file path.
 * start() either plays a clip at once or parks the source in waiting_; poll() lets the decoder
 * deliver, and decoded() then stores the chunk and starts the sources parked for it. channels_ and
 * owner_ record the pairing from both sides, and old entries are left in place, so channelOf()
 * checks both before a channel is touched. When no device opens, there is no decoder and the calls
 * do nothing audible.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/content/Assets.h"
#include "engine/log/Log.h"

namespace sdl {

namespace {
constexpr int kInitialChannels = 16;

// Rounds to the mixer's 0 to 128 scale, so 0.5 gives 64. The clamp also matters because Mix_Volume
// takes a negative value as a query and changes nothing.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    // Undoes the init, so that a second try starts the subsystem afresh and picks up a changed
    // driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    Mix_Init(MIX_INIT_OGG);
    open_ = openDevice();
    if (!open_) {
        // Copied before the second try, which may overwrite SDL's error text.
        std::string why = SDL_GetError();
        // No sound card (or no server to reach one): carry on silently on the dummy driver.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = openDevice();
        if (open_) eng::Log::info("sound: no audio device (" + why + "); using the silent dummy driver");
        else eng::Log::error(std::string("sound: cannot open even the dummy audio driver: ") + SDL_GetError());
    }
    if (!open_) return;
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // Uses what the device really opened with: 44100 Hz, 2 channels and 16 bits make 176400 bytes
    // a second.
    bytesPerSecond_ = freq * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(kInitialChannels);
    // owner_ has one entry per mixer channel, -1 for none yet; freeChannel() relies on the sizes
    // matching.
    owner_.assign(kInitialChannels, -1);
    decoder_ = std::make_unique<ClipDecoder>(
        [this](const std::string& path, Mix_Chunk* c, const std::string& error) { decoded(path, c, error); });
}

SdlAudioOutput::~SdlAudioOutput() {
    // Members outlive this body, so the decoder is stopped by hand before the chunks its callback
    // stores are freed.
    decoder_.reset();
    if (open_) {
        // Channels are halted first, as they read from the chunks freed next.
        Mix_HaltChannel(-1);
        for (auto& [path, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
}

Mix_Chunk* SdlAudioOutput::chunk(const eng::AudioClipAsset& clip) {
    auto it = chunks_.find(clip.path);
    // A stored nullptr marks a file that failed; it is returned without another try.
    if (it != chunks_.end()) return it->second;
    if (decoding_.count(clip.path)) {
        // Completes the decode already in hand instead of loading the file twice; decoded() puts
        // the result in chunks_.
        decoder_->finish(clip.path);
        it = chunks_.find(clip.path);
        if (it != chunks_.end()) return it->second;
    }
    Mix_Chunk* c = open_ ? Mix_LoadWAV(clip.path.c_str()) : nullptr;
    if (!c && open_) eng::Log::error("sound: clip \"" + clip.name + "\" (" + clip.path + "): " + Mix_GetError());
    chunks_.emplace(clip.path, c);
    return c;
}

void SdlAudioOutput::prepare(const eng::AudioClipAsset& clip) {
    // The insert fails for a file already handed over, so repeated calls make one request.
    if (!open_ || chunks_.count(clip.path) || !decoding_.insert(clip.path).second) return;
    names_.emplace(clip.path, clip.name);
    decoder_->request(clip.path);
}

// True without a device, so a caller waiting for clips is not held up.
bool SdlAudioOutput::ready(const eng::AudioClipAsset& clip) const { return !open_ || chunks_.count(clip.path) > 0; }

void SdlAudioOutput::poll() {
    if (decoder_ && !decoding_.empty()) decoder_->deliver();
}

void SdlAudioOutput::decoded(const std::string& path, Mix_Chunk* c, const std::string& error) {
    decoding_.erase(path);
    if (!c) {
        auto name = names_.find(path);
        eng::Log::error("sound: clip \"" + (name != names_.end() ? name->second : path) + "\" (" + path + "): " + error);
    }
    chunks_.emplace(path, c);
    // The sources that waited for it start now, unless stopped or given another clip meanwhile.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.path != path) {
            ++it;
            continue;
        }
        // After a failed decode the source is dropped from waiting_ unplayed, and isPlaying()
        // stops reporting it.
        if (c) play(it->first, c, it->second.volume, it->second.loop, it->second.name);
        it = waiting_.erase(it);
    }
}

float SdlAudioOutput::decodedLength(const eng::AudioClipAsset& clip) {
    Mix_Chunk* c = chunk(clip);
    if (!c || bytesPerSecond_ <= 0) return 0;
    return float(double(c->alen) / bytesPerSecond_);
}

// If source 3 played on channel 2 and source 7 took it over, channels_ still says 2 for source 3,
// but owner_[2] is 7, so the answer is -1.
int SdlAudioOutput::channelOf(int sourceId) const {
    auto it = channels_.find(sourceId);
    if (it == channels_.end()) return -1;
    int ch = it->second;
    // The channel may have finished and been handed to another source since.
    if (ch < 0 || ch >= int(owner_.size()) || owner_[ch] != sourceId || !Mix_Playing(ch)) return -1;
    return ch;
}

int SdlAudioOutput::freeChannel() {
    for (int ch = 0; ch < int(owner_.size()); ++ch)
        if (!Mix_Playing(ch)) return ch;
    // With 16 channels all busy this grows to 32 and returns 16, the first new one.
    int grown = int(owner_.size()) * 2;   // more sources than channels: make room, rarely
    Mix_AllocateChannels(grown);
    int first = int(owner_.size());
    owner_.resize(grown, -1);
    return first;
}

void SdlAudioOutput::start(int sourceId, const eng::AudioClipAsset& clip, float volume, bool loop) {
    if (!open_) return;
    // A new start replaces an earlier wait, which would otherwise begin its old clip later.
    waiting_.erase(sourceId);
    if (clip.length >= kLongClipSeconds && !ready(clip)) {
        // Music: decoded off the main thread; the source is silent until then, a few frames.
        int ch = channelOf(sourceId);
        // Cuts the source's previous sound now, rather than letting it run on until the new clip
        // is decoded.
        if (ch >= 0) Mix_HaltChannel(ch);
        prepare(clip);
        waiting_[sourceId] = {clip.path, clip.name, volume, loop};
        return;
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    play(sourceId, c, volume, loop, clip.name);
}

void SdlAudioOutput::play(int sourceId, Mix_Chunk* c, float volume, bool loop, const std::string& name) {
    // A source still sounding restarts on its own channel, so it never holds two.
    int ch = channelOf(sourceId);
    if (ch >= 0) Mix_HaltChannel(ch);
    else ch = freeChannel();
    owner_[ch] = sourceId;
    channels_[sourceId] = ch;
    // A channel keeps the volume of its last user, so it is set before the sound begins.
    Mix_Volume(ch, mixVolume(volume));
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0)
        eng::Log::warning("sound: cannot play \"" + name + "\": " + Mix_GetError());
}

void SdlAudioOutput::setVolume(int sourceId, float volume) {
    // Kept with the waiting entry, so the clip starts at the latest volume.
    if (auto w = waiting_.find(sourceId); w != waiting_.end()) w->second.volume = volume;
    int ch = channelOf(sourceId);
    if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudioOutput::stop(int sourceId) {
    waiting_.erase(sourceId);
    int ch = channelOf(sourceId);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudioOutput::isPlaying(int sourceId) const { return waiting_.count(sourceId) || channelOf(sourceId) >= 0; }

void SdlAudioOutput::setMuted(bool muted) {
    muted_ = muted;
    // The master volume is separate from the channels' own, so unmuting brings each back at its
    // level.
    if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace sdl
