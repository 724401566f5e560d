#pragma once
// The world outside the engine, behind small interfaces that each platform implements: the
// device (network, version, web pages, frame rate, screen sleep), haptic presets and sound output.
#include <string>

namespace eng {

struct AudioClipAsset;

class Device {
public:
    virtual ~Device() = default;
    virtual bool internetReachable() = 0;
    virtual std::string appVersion() = 0;
    // Opens a web page in the system browser; never through a shell.
    virtual void openUrl(const std::string& url) = 0;
    virtual void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    virtual void setScreenNeverSleeps(bool on) { neverSleeps_ = on; }
    bool screenNeverSleeps() const { return neverSleeps_; }

private:
    int targetFrameRate_ = 60;
    bool neverSleeps_ = false;
};

// The fixed haptic presets. Each platform plays them its own way: the desktop through a connected game
// controller's rumble (nothing without one), the headless driver as `haptic` lines in its trace, and
// a phone port through the device's vibrator, behind this same interface.
enum class HapticPreset { RigidImpact, Selection, LightImpact, MediumImpact, SoftImpact };
const char* hapticPresetName(HapticPreset p);

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void play(HapticPreset preset) = 0;
};

// Sound output. The engine keeps the logic of every source (clip, volume, loop, playing); the
// output only mirrors it. Ids are the sources' own.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void start(int sourceId, const AudioClipAsset& clip, float volume, bool loop) = 0;
    virtual void setVolume(int sourceId, float volume) = 0;
    virtual void stop(int sourceId) = 0;
    virtual void setMuted(bool muted) = 0;   // the listener's switch
};

}  // namespace eng
