#pragma once
// After a scene loads, makes ready what it will draw and play, so that the first bird or the
// first pause panel does not stall a frame: every sprite and image of the scene (shown or hidden)
// and of every template, at the size it is drawn at there (with the sprites that components keep
// to swap onto them and the frames their animations flip through), the glyphs of every label,
// and every short sound clip that any component refers to. The work is planned at the load and done a little at a time after frames
// have been shown (step), so it never delays the first frame. Long clips (music) decode when they
// first play, to keep memory down.
#include <string>
#include <vector>

#include "platform/sdl/LabelDrawer.h"
#include "platform/sdl/SpriteCache.h"

namespace eng {
class World;
class Component;
class GameObject;
struct SpriteAsset;
struct AudioClipAsset;
struct FontAsset;
}  // namespace eng

namespace sdl {

class SdlAudioOutput;
class CanvasViewport;

class Prewarm {
public:
    static constexpr float kLongClipSeconds = 10;

    Prewarm(SpriteCache& sprites, LabelDrawer& labels, SdlAudioOutput& audio, const CanvasViewport& viewport)
        : sprites_(sprites), labels_(labels), audio_(audio), viewport_(viewport) {}

    // Replaces the plan with what the world's scene and templates hold now.
    void plan(eng::World& world);
    // Works through the plan for about `budgetSeconds`; false once nothing is left.
    bool step(double budgetSeconds);
    size_t pending() const { return planned_.size() - next_ + texts_.size() - nextText_ + clipsLeft(); }

private:
    struct Sprite {
        const eng::SpriteAsset* asset;
        float width, height;
        SpriteCache::Steps steps;
    };
    struct Label {
        const eng::FontAsset* font;
        int fontSize;
        float scale;
        std::string text;
        float outlineWidth;
    };
    void planComponent(eng::Component* c, float worldToPixels);
    void addTemplates(eng::Component* c, std::vector<eng::GameObject*>& roots);
    void addClips(eng::Component* c);
    void addSwappedSprites(eng::Component* c, float worldToPixels);
    void addAnimatedSprites(eng::Component* c, float worldToPixels);
    void planAt(const eng::SpriteAsset* asset, eng::GameObject* host, float worldToPixels);
    size_t clipsLeft() const { return clips_.size() - nextClip_; }

    SpriteCache& sprites_;
    LabelDrawer& labels_;
    SdlAudioOutput& audio_;
    const CanvasViewport& viewport_;
    std::vector<Sprite> planned_;
    std::vector<Label> texts_;
    std::vector<const eng::AudioClipAsset*> clips_;
    size_t next_ = 0, nextText_ = 0, nextClip_ = 0;
};

}  // namespace sdl
