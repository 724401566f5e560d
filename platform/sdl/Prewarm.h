#pragma once
// After a scene loads, makes ready what it will draw and play, so that the first bird or the
// first pause panel neither stalls nor allocates in its frame: every sprite and image of the
// scene (shown or hidden) and of every template, at the size it is drawn at there (with the
// sprites that components keep to swap onto them, the frames their animations flip through and
// the scales their animations pass through), the glyphs of every label (see
// LabelDrawer::prepare), every short sound clip that any component refers to, and storage for a
// few copies of every template (World::reserveCopies), so that the hazards of a run are made in
// reserved storage. The work is planned at the load and done a little at a time after frames
// have been shown (step), so it never delays the first frame; the short clips go to the audio
// output's decoder thread at the plan. Long clips (music) decode when they first play, to keep
// memory down.
#include <string>
#include <vector>

#include "engine/scene/Refs.h"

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

    Prewarm(SpriteCache& sprites, LabelDrawer& labels, SdlAudioOutput& audio, const CanvasViewport& viewport)
        : sprites_(sprites), labels_(labels), audio_(audio), viewport_(viewport) {}

    // What a plan covers: everything when a scene loads; after the window changes size, only what
    // is made for a pixel size (sprites and labels). Clips already asked for and templates not yet
    // given storage stay in the plan; storage is never reserved again mid-run.
    enum class Scope { Everything, Sizes };
    // Replaces the plan (within `scope`) with what the world's scene and templates hold now.
    void plan(eng::World& world, Scope scope = Scope::Everything);
    // Works through the plan for about `budgetSeconds`; false once nothing is left.
    bool step(double budgetSeconds);
    size_t pending() const {
        return planned_.size() - next_ + texts_.size() - nextText_ + clipsLeft() + templates_.size() - nextTemplate_;
    }

private:
    struct Sprite {
        const eng::SpriteAsset* asset;
        float width, height;
        SpriteCache::Steps steps;
    };
    struct Label {
        eng::ComponentRef text;   // a Text, found again when its turn comes
        float scale;
        bool ofTheScene;
    };
    void planComponent(eng::Component* c, float worldToPixels, bool ofTheScene);
    void addClips(eng::Component* c);
    void addSwappedSprites(eng::Component* c, float worldToPixels);
    void addAnimatedSprites(eng::Component* c, float worldToPixels);
    void addAnimatedScales(eng::Component* c, float worldToPixels, bool ofTheScene);
    void planAt(const eng::SpriteAsset* asset, eng::GameObject* host, float worldToPixels, float scale = 1);
    void planShown(eng::Component* c, float worldToPixels, float scale, bool ofTheScene);
    size_t clipsLeft() const { return clips_.size() - nextClip_; }

    SpriteCache& sprites_;
    LabelDrawer& labels_;
    SdlAudioOutput& audio_;
    const CanvasViewport& viewport_;
    std::vector<Sprite> planned_;
    std::vector<Label> texts_;
    std::vector<const eng::AudioClipAsset*> clips_;
    std::vector<eng::ObjectRef> templates_;
    size_t next_ = 0, nextText_ = 0, nextClip_ = 0, nextTemplate_ = 0;
    eng::World* world_ = nullptr;
    Scope scope_ = Scope::Everything;
};

}  // namespace sdl
