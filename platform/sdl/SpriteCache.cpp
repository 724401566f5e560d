/*
 * Gives out textures of SVG sprites, keeping several widths of each. A request goes to a kept
 * raster that serves its width, else for a while to one of a nearby size, else to keep(), which
 * has rasterise() make a new one. frame_ dates every use and request, so beginFrame() has to run
 * once a frame for settling and forgetting to work. Calls that need the SDL renderer go through
 * render_.run(), while the bookkeeping stays with the caller.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"

namespace sdl {

// This still uses render_, so the RenderThread has to outlive the cache.
SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::clear() {
    // Textures are destroyed while the entries still hold their pointers; the loop after it only
    // drops the records.
    render_.run([&](SDL_Renderer*) {
        for (auto& [sprite, e] : entries_)
            for (Raster& r : e.rasters) SDL_DestroyTexture(r.texture);
    });
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A sprite that cannot be drawn stays known as one: it was reported already.
        if (it->second.failed) {
            it->second.rasters.clear();
            ++it;
        } else {
            it = entries_.erase(it);
        }
    }
    // These point into entries_, and the erased ones would dangle.
    for (Recent& r : recent_) r = {};
    count_ = 0;
}

void SpriteCache::beginFrame() {
    // A sweep every 1800 frames: the one at frame 3600 lets go of what was last used before frame
    // 1800.
    if (++frame_ % kForgetAfterFrames == 0) evict(kForgetAfterFrames);
}

int SpriteCache::rasterWidth(float pixelWidth, Steps steps) {
    if (!(pixelWidth >= 1)) return 1;   // also catches NaN
    // For 100.4 pixels Fine gives 100, while Coarse goes up to the next power of two, 128.
    int w = steps == Steps::Fine ? int(std::lround(pixelWidth)) : int(std::exp2(std::ceil(std::log2(pixelWidth))));
    return std::clamp(w, 1, kMaxPixels);
}

bool SpriteCache::serves(int kept, int wanted, Steps steps) {
    // A coarse raster is only ever shrunk, to half at most: 128 serves 64 to 128.
    if (steps == Steps::Coarse) return kept >= wanted && kept <= 2 * wanted;
    // Fine takes 97 to 103 for a wanted 100. For small sizes 3% is less than a pixel, so one pixel
    // either way is allowed.
    return std::abs(kept - wanted) <= std::max(1.0f, kReuseWithin * float(wanted));
}

SDL_Texture* SpriteCache::keep(Entry& entry, const eng::SpriteAsset& sprite, int width) {
    SDL_Texture* t = rasterise(entry, sprite, width);
    if (!t) return nullptr;
    // Done after rasterising, so a failure costs no kept texture. evict(1) spares what was used in
    // this frame or the last, as those may still be drawn; with all of them in use the count goes
    // past the limit.
    if (count_ >= kMaxTextures) evict(1);
    entry.rasters.push_back({width, t, frame_});
    ++count_;
    return t;
}

// Tells whether a width has been asked for long enough to earn its own raster. Requests within the
// Fine tolerance count as one, so a size that trembles by a pixel still settles. First asked for
// at frame 10 and in every frame since, it is done at frame 18.
bool SpriteCache::settled(Entry& entry, int wanted) {
    Request* req = nullptr;
    for (Request& r : entry.requests)
        if (serves(r.width, wanted, Steps::Fine)) req = &r;
    if (!req) {
        entry.requests.push_back({wanted, frame_, frame_});
        // Taken after the push, which may move the requests.
        req = &entry.requests.back();
    }
    if (req->seen < frame_ - 1) req->since = frame_;   // asked for again after a gap: count afresh
    req->seen = frame_;
    bool done = frame_ - req->since >= kSettleFrames;
    // Forget requests that stopped (and the settled one, which gets its raster now).
    entry.requests.erase(std::remove_if(entry.requests.begin(), entry.requests.end(),
                                        [&](const Request& r) { return r.seen < frame_ - 1 || (done && &r == req); }),
                         entry.requests.end());
    return done;
}

SpriteCache::Entry& SpriteCache::entryFor(const eng::SpriteAsset& sprite) {
    // Fibonacci hashing of the address: assets sit in one array, some dozens of bytes apart.
    const auto slot = size_t((uint64_t(reinterpret_cast<uintptr_t>(&sprite)) * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits));
    Recent& recent = recent_[slot];
    // Two sprites that share a slot just replace each other here, which costs a look-up in
    // entries_ and nothing more.
    if (recent.sprite == &sprite) return *recent.entry;
    auto [at, made] = entries_.try_emplace(&sprite);
    if (made) at->second.requests.reserve(kRequestsKept);   // a settling size asks nothing of the heap
    recent = {&sprite, &at->second};
    return at->second;
}

SpriteCache::Raster* SpriteCache::served(Entry& entry, int wanted, Steps steps) {
    Raster* best = nullptr;
    // Of several that serve, the nearest width wins.
    for (Raster& r : entry.rasters)
        if (serves(r.width, wanted, steps) && (!best || std::abs(r.width - wanted) < std::abs(best->width - wanted))) best = &r;
    return best;
}

float SpriteCache::coveringWidth(const eng::SpriteAsset& sprite, float pixelWidth, float pixelHeight) {
    // A sprite of 100 x 50 drawn over 100 x 100 needs a width of 200 for its height to reach 100.
    if (sprite.width > 0 && sprite.height > 0) pixelWidth = std::max(pixelWidth, pixelHeight * sprite.width / sprite.height);
    return pixelWidth;
}

void SpriteCache::prepare(const eng::SpriteAsset& sprite, float pixelWidth, float pixelHeight, Steps steps) {
    Entry& entry = entryFor(sprite);
    if (entry.failed) return;
    pixelWidth = coveringWidth(sprite, pixelWidth, pixelHeight);
    // The exact width is compared even for Coarse. Rounding 100 up to 128 first would let a raster
    // of 256 serve it, more than twice the size drawn.
    if (Raster* r = served(entry, rasterWidth(std::min(pixelWidth, float(kMaxPixels)), Steps::Fine), steps)) {
        r->lastUsed = frame_;
        return;
    }
    keep(entry, sprite, rasterWidth(pixelWidth, steps));
}

SDL_Texture* SpriteCache::texture(const eng::SpriteAsset& sprite, float pixelWidth, float pixelHeight, Steps steps) {
    Entry& entry = entryFor(sprite);
    if (entry.failed) return nullptr;
    pixelWidth = coveringWidth(sprite, pixelWidth, pixelHeight);
    const int wanted = rasterWidth(std::min(pixelWidth, float(kMaxPixels)), Steps::Fine);
    Raster* best = served(entry, wanted, steps);
    // A sprite with nothing kept skips this and gets its exact width at once; the wait is only for
    // changes of size.
    if (!best && steps == Steps::Fine && !entry.rasters.empty() && !settled(entry, wanted)) {
        // In passing: the nearest kept texture from half to twice the size, larger ones first.
        for (Raster& r : entry.rasters) {
            if (r.width * 2 < wanted || r.width > wanted * 2) continue;
            // Shrinking is preferred to blowing up: for a wanted 100, a kept 150 beats a kept 90
            // although 90 is nearer.
            bool larger = r.width >= wanted, bestLarger = best && best->width >= wanted;
            if (!best || (larger && !bestLarger) ||
                (larger == bestLarger && std::abs(r.width - wanted) < std::abs(best->width - wanted)))
                best = &r;
        }
        // Nothing near enough is kept, so a power of two is made, 128 for 100. It is within twice
        // the size, so it stands in during the next frames while the request goes on settling.
        if (!best) return keep(entry, sprite, rasterWidth(pixelWidth, Steps::Coarse));
    }
    if (best) {
        best->lastUsed = frame_;
        return best->texture;
    }
    return keep(entry, sprite, rasterWidth(pixelWidth, steps));
}

void SpriteCache::evict(long unusedFor) {
    const auto unused = [&](const Raster& r) { return r.lastUsed < frame_ - unusedFor; };
    bool any = false;
    // Looks first, so that the render thread is not called on when there is nothing to let go.
    for (auto& [sprite, e] : entries_) any = any || std::any_of(e.rasters.begin(), e.rasters.end(), unused);
    if (!any) return;
    render_.run([&](SDL_Renderer*) {
        for (auto& [sprite, e] : entries_)
            for (Raster& r : e.rasters)
                if (unused(r)) SDL_DestroyTexture(r.texture);
    });
    // Entries stay even when emptied: recent_ and the entry that keep() is working on point to
    // them.
    for (auto& [sprite, e] : entries_) {
        auto gone = std::remove_if(e.rasters.begin(), e.rasters.end(), unused);
        count_ -= size_t(e.rasters.end() - gone);
        e.rasters.erase(gone, e.rasters.end());
    }
}

SDL_Texture* SpriteCache::rasterise(Entry& entry, const eng::SpriteAsset& sprite, int width) {
    auto fail = [&](const std::string& why) -> SDL_Texture* {
        eng::Log::error("sprite \"" + sprite.name + "\" (" + sprite.path + "): " + why);
        entry.failed = true;
        return nullptr;
    };
    // The text outlives clear(), so making the rasters again does not read the file a second time.
    auto file = files_.find(&sprite);
    if (file == files_.end()) {
        std::ifstream in(sprite.path, std::ios::binary);
        if (!in) return fail("cannot read the file");
        std::ostringstream text;
        text << in.rdbuf();
        file = files_.emplace(&sprite, text.str()).first;
    }
    // A sprite without a size of its own is taken as square.
    float aspect = sprite.width > 0 && sprite.height > 0 ? sprite.height / sprite.width : 1.0f;
    int height = std::clamp(int(std::lround(float(width) * aspect)), 1, kMaxPixels);
    // This reads straight from the kept text, without a copy.
    SDL_RWops* rw = SDL_RWFromConstMem(file->second.data(), int(file->second.size()));
    // SDL_image fits the drawing inside the size given, keeping its proportions.
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) return fail(std::string("cannot rasterise: ") + IMG_GetError());
    SDL_Texture* t = nullptr;
    std::string error;
    render_.run([&](SDL_Renderer* r) {
        t = SDL_CreateTextureFromSurface(r, surface);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        else error = SDL_GetError();   // SDL's error is the renderer thread's own
    });
    // The surface is read inside run(), so it can be freed only once that has returned.
    SDL_FreeSurface(surface);
    if (!t) return fail("cannot make a texture: " + error);
    ++rasterised_;
    return t;
}

}  // namespace sdl
