#pragma once
// Sound output of the headless driver: nothing is heard; every clip a source starts is a "sound"
// event of the trace. The listener's mute is remembered for tools that ask.
#include "engine/core/Services.h"
#include "platform/headless/Trace.h"

namespace headless {

class HeadlessAudio : public eng::AudioOutput {
public:
    explicit HeadlessAudio(Trace& trace) : trace_(trace) {}

    void start(int sourceId, const eng::AudioClipAsset& clip, float volume, bool loop) override;
    void setVolume(int, float) override {}
    void stop(int) override {}
    void setMuted(bool muted) override { muted_ = muted; }
    bool muted() const { return muted_; }

private:
    Trace& trace_;
    bool muted_ = false;
};

}  // namespace headless
