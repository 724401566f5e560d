#pragma once
// An audio output for tests: remembers the name of every clip a source starts, in order.
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Services.h"

class HeardClips : public eng::AudioOutput {
public:
    std::vector<std::string> clips;

    void start(int, const eng::AudioClipAsset& clip, float, bool) override { clips.push_back(clip.name); }
    void setVolume(int, float) override {}
    void stop(int) override {}
    void setMuted(bool) override {}

    // Clips whose name starts with `prefix` ("highscore" counts every step's variant).
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : clips) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    bool heard(const std::string& prefix) const { return count(prefix) > 0; }
    // Clips named exactly `clip`.
    int times(const std::string& clip) const {
        int n = 0;
        for (const auto& c : clips) n += c == clip;
        return n;
    }
};
