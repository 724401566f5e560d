#include "platform/sdl/Prewarm.h"

#include <algorithm>

#include "engine/content/Assets.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "platform/sdl/CanvasViewport.h"
#include "platform/sdl/FrameStats.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace sdl {

void Prewarm::addClips(eng::Component* c) {
    auto add = [&](const eng::AudioClipAsset* clip) {
        if (clip && clip->length < kLongClipSeconds && std::find(clips_.begin(), clips_.end(), clip) == clips_.end())
            clips_.push_back(clip);
    };
    // Every clip the component holds in a registered field, single or in a list.
    for (const eng::ComponentType* t = &c->type(); t; t = t->base) {
        for (const eng::FieldInfo& f : t->fields) {
            if (f.type != eng::FieldType::Clip || f.isStatic) continue;
            void* v = f.address(c);
            if (!f.isList) {
                add(*static_cast<const eng::AudioClipAsset**>(v));
                continue;
            }
            for (size_t i = 0, n = f.listSize(v); i < n; ++i) add(*static_cast<const eng::AudioClipAsset**>(f.listElement(v, i)));
        }
    }
}

void Prewarm::plan(eng::World& world) {
    planned_.clear();
    clips_.clear();
    next_ = nextClip_ = 0;
    eng::Camera* cam = eng::Camera::main(world);
    const float worldToPixels = (cam ? cam->canvasScale() : eng::Camera::kCanvasHeight / (2 * 4.444f)) * viewport_.pixelsPerUnit();
    const float canvasToPixels = viewport_.pixelsPerUnit();
    // Templates' prototypes are components of the world too, outside the scene.
    for (eng::Component* c : world.allComponents()) {
        if (c->removed()) continue;
        if (auto* s = dynamic_cast<eng::SpriteRenderer*>(c); s && s->sprite) {
            eng::SpriteRenderer::Quad q = s->quad();
            planned_.push_back({s->sprite, q.width * worldToPixels, q.height * worldToPixels, SpriteCache::Steps::Fine});
        } else if (auto* img = dynamic_cast<eng::Image*>(c); img && img->sprite) {
            eng::CanvasRect r = img->spriteRect();
            planned_.push_back({img->sprite, r.width() * canvasToPixels, r.height() * canvasToPixels, SpriteCache::Steps::Fine});
        } else if (auto* e = dynamic_cast<eng::ParticleEffect*>(c); e && e->sprite) {
            float px = std::max(e->startSize, e->endSize) * worldToPixels;
            float aspect = e->sprite->width > 0 ? e->sprite->height / e->sprite->width : 1.0f;
            planned_.push_back({e->sprite, px, px * aspect, SpriteCache::Steps::Coarse});
        }
        addClips(c);
    }
}

bool Prewarm::step(double budgetSeconds) {
    const int64_t until = FrameStats::wallNanos() + int64_t(budgetSeconds * 1e9);
    while (next_ < planned_.size() || nextClip_ < clips_.size()) {
        if (next_ < planned_.size()) {
            const Sprite& s = planned_[next_++];
            if (s.width >= 1 && s.height >= 1) sprites_.texture(*s.asset, s.width, s.height, s.steps);
        } else {
            audio_.decodedLength(*clips_[nextClip_++]);
        }
        if (FrameStats::wallNanos() >= until) break;
    }
    return next_ < planned_.size() || nextClip_ < clips_.size();
}

}  // namespace sdl
