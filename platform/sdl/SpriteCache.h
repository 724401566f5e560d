#pragma once
// Sprite textures, rasterised from their SVG files at the pixel size they are drawn at and kept.
// A sprite is rasterised at exactly the width first asked for, and a request within 3% of a kept
// width reuses it. A new width is rasterised exactly only once it has been asked for
// kSettleFrames frames in a row; until then (a panel popping in, a bird flapping bigger) the
// nearest kept texture is scaled, or one a power of two wide, so an animation costs a couple of
// rasterisations instead of one every few frames. Particles, which change size all the time, ask
// for coarse textures outright. Textures unused for a long while are let go.
// A sprite whose file cannot be drawn is reported once and then skipped.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Assets.h"
#include "platform/sdl/RenderThread.h"

namespace sdl {

class SpriteCache {
public:
    enum class Steps { Fine, Coarse };
    static constexpr float kReuseWithin = 0.03f;
    static constexpr long kSettleFrames = 8;
    static constexpr long kForgetAfterFrames = 1800;

    explicit SpriteCache(RenderThread& render) : render_(render) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture for drawing the sprite over `pixelWidth` x `pixelHeight` output pixels; nullptr
    // when it cannot be drawn. Textures keep the sprite's aspect: one drawn stretched is
    // rasterised to cover the stretched side and squeezed on the other.
    SDL_Texture* texture(const eng::SpriteAsset& sprite, float pixelWidth, float pixelHeight, Steps steps = Steps::Fine);
    // Makes the raster that texture() will want for that size now, whether or not a kept one of
    // another size would stand in for it meanwhile (getting a scene ready ahead of its frames).
    void prepare(const eng::SpriteAsset& sprite, float pixelWidth, float pixelHeight, Steps steps = Steps::Fine);
    void beginFrame();
    void clear();
    size_t size() const { return count_; }
    int rasterised() const { return rasterised_; }   // how many rasterisations so far

    // Whether a kept raster `kept` pixels wide serves a request for `wanted` pixels.
    static bool serves(int kept, int wanted, Steps steps);
    // The width a request is rasterised at when nothing kept serves it.
    static int rasterWidth(float pixelWidth, Steps steps);

private:
    struct Raster {
        int width;
        SDL_Texture* texture;
        long lastUsed;
    };
    struct Request {   // a width asked for that has no raster of its own yet
        int width;
        long since;
        long seen;
    };
    struct Entry {
        std::vector<Raster> rasters;
        std::vector<Request> requests;
        bool failed = false;   // its file cannot be drawn (reported once)
    };
    // The sprite's entry, made on first use: one look-up a request, most often in the table of
    // recent ones (entries stay where they are until clear()).
    Entry& entryFor(const eng::SpriteAsset& sprite);
    Raster* served(Entry& entry, int wanted, Steps steps);
    static float coveringWidth(const eng::SpriteAsset& sprite, float pixelWidth, float pixelHeight);
    SDL_Texture* rasterise(Entry& entry, const eng::SpriteAsset& sprite, int width);
    SDL_Texture* keep(Entry& entry, const eng::SpriteAsset& sprite, int width);
    bool settled(Entry& entry, int wanted);
    void evict(long unusedFor);

    static constexpr size_t kMaxTextures = 768;
    static constexpr size_t kRequestsKept = 4;
    static constexpr int kMaxPixels = 4096;
    static constexpr int kRecentBits = 8;   // a play scene shows some dozens of sprites

    struct Recent {
        const eng::SpriteAsset* sprite = nullptr;
        Entry* entry = nullptr;
    };

    RenderThread& render_;
    std::unordered_map<const eng::SpriteAsset*, Entry> entries_;
    std::unordered_map<const eng::SpriteAsset*, std::string> files_;   // SVG text, read once
    Recent recent_[1 << kRecentBits];
    size_t count_ = 0;
    long frame_ = 0;
    int rasterised_ = 0;
};

}  // namespace sdl
