#pragma once
// After a scene loads, makes ready what it will draw and play, so that the first bird or the
// first pause panel does not stall a frame: every sprite and image of the scene (shown or hidden)
// and of every template, at the size it is drawn at there, and every short sound clip that any
// component refers to. The work is planned at the load and done a little at a time after frames
// have been shown (step), so it never delays the first frame. Long clips (music) decode when they
// first play, to keep memory down.
#include <vector>

#include "platform/sdl/SpriteCache.h"

namespace eng {
class World;
class Component;
struct SpriteAsset;
struct AudioClipAsset;
}  // namespace eng

namespace sdl {

class SdlAudioOutput;
class CanvasViewport;

class Prewarm {
public:
    static constexpr float kLongClipSeconds = 10;

    Prewarm(SpriteCache& sprites, SdlAudioOutput& audio, const CanvasViewport& viewport)
        : sprites_(sprites), audio_(audio), viewport_(viewport) {}

    // Replaces the plan with what the world's scene and templates hold now.
    void plan(eng::World& world);
    // Works through the plan for about `budgetSeconds`; false once nothing is left.
    bool step(double budgetSeconds);
    size_t pending() const { return planned_.size() - next_ + clipsLeft(); }

private:
    struct Sprite {
        const eng::SpriteAsset* asset;
        float width, height;
        SpriteCache::Steps steps;
    };
    void addClips(eng::Component* c);
    size_t clipsLeft() const { return clips_.size() - nextClip_; }

    SpriteCache& sprites_;
    SdlAudioOutput& audio_;
    const CanvasViewport& viewport_;
    std::vector<Sprite> planned_;
    std::vector<const eng::AudioClipAsset*> clips_;
    size_t next_ = 0, nextClip_ = 0;
};

}  // namespace sdl
