#include "platform/sdl/Prewarm.h"

#include <algorithm>

#include "engine/content/Assets.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPlacement.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

void Prewarm::addSwappedSprites(eng::Component* c, float worldToPixels) {
    // Sprites a component keeps to put on a renderer or image of its object (or below it) later:
    // run frames, switch looks, a button's pressed look. They are drawn at that renderer's scale.
    eng::SpriteRenderer* renderer = nullptr;
    eng::Image* image = nullptr;
    bool looked = false;
    for (const eng::ComponentType* t = &c->type(); t; t = t->base) {
        for (const eng::FieldInfo& f : t->fields) {
            if (f.type != eng::FieldType::Sprite || f.isStatic) continue;
            if (!looked) {
                looked = true;
                renderer = c->gameObject().getComponentInChildren<eng::SpriteRenderer>();
                image = c->gameObject().getComponentInChildren<eng::Image>();
                if (renderer && renderer == c) renderer = nullptr;   // its own sprite is planned already
            }
            void* v = f.address(c);
            size_t n = f.isList ? f.listSize(v) : 1;
            for (size_t i = 0; i < n; ++i) {
                auto* asset = *static_cast<const eng::SpriteAsset**>(f.isList ? f.listElement(v, i) : v);
                if (!asset) continue;
                if (renderer) {
                    eng::DrawPlacement p = eng::DrawPlacement::of(renderer->transform().localToWorld());
                    planned_.push_back({asset, asset->width * p.scaleX * worldToPixels, asset->height * p.scaleY * worldToPixels,
                                        SpriteCache::Steps::Fine});
                } else if (image) {
                    eng::CanvasRect r = image->spriteRect();
                    planned_.push_back({asset, r.width() * viewport_.pixelsPerUnit(), r.height() * viewport_.pixelsPerUnit(),
                                        SpriteCache::Steps::Fine});
                }
            }
        }
    }
}

void Prewarm::planAt(const eng::SpriteAsset* asset, eng::GameObject* host, float worldToPixels) {
    if (!asset || !host) return;
    if (auto* r = host->getComponent<eng::SpriteRenderer>()) {
        eng::DrawPlacement p = eng::DrawPlacement::of(r->transform().localToWorld());
        planned_.push_back(
            {asset, asset->width * p.scaleX * worldToPixels, asset->height * p.scaleY * worldToPixels, SpriteCache::Steps::Fine});
    } else if (auto* img = host->getComponent<eng::Image>()) {
        eng::CanvasRect r = img->spriteRect();
        planned_.push_back(
            {asset, r.width() * viewport_.pixelsPerUnit(), r.height() * viewport_.pixelsPerUnit(), SpriteCache::Steps::Fine});
    }
}

void Prewarm::addAnimatedSprites(eng::Component* c, float worldToPixels) {
    // Animation clips that flip through sprites (a run cycle, a flapping bird), on the objects
    // their tracks name below the component's object.
    for (const eng::ComponentType* t = &c->type(); t; t = t->base) {
        for (const eng::FieldInfo& f : t->fields) {
            if (f.type != eng::FieldType::Anim || f.isStatic) continue;
            void* v = f.address(c);
            size_t n = f.isList ? f.listSize(v) : 1;
            for (size_t i = 0; i < n; ++i) {
                auto* clip = *static_cast<const eng::AnimationClipAsset**>(f.isList ? f.listElement(v, i) : v);
                if (!clip) continue;
                for (const eng::AnimTrack& track : clip->tracks) {
                    if (track.property != eng::AnimProperty::Sprite) continue;
                    eng::GameObject* host = track.path.empty() ? &c->gameObject() : c->gameObject().find(track.path);
                    for (const eng::SpriteAsset* s : track.sprites) planAt(s, host, worldToPixels);
                }
            }
        }
    }
}

void Prewarm::planComponent(eng::Component* c, float worldToPixels) {
    if (auto* s = dynamic_cast<eng::SpriteRenderer*>(c); s && s->sprite) {
        eng::SpriteRenderer::Quad q = s->quad();
        planned_.push_back({s->sprite, q.width * worldToPixels, q.height * worldToPixels, SpriteCache::Steps::Fine});
    } else if (auto* img = dynamic_cast<eng::Image*>(c); img && img->sprite) {
        eng::CanvasRect r = img->spriteRect();
        planned_.push_back({img->sprite, r.width() * viewport_.pixelsPerUnit(), r.height() * viewport_.pixelsPerUnit(),
                            SpriteCache::Steps::Fine});
    } else if (auto* e = dynamic_cast<eng::ParticleEffect*>(c); e && e->sprite) {
        float px = std::max(e->startSize, e->endSize) * worldToPixels;
        float aspect = e->sprite->width > 0 ? e->sprite->height / e->sprite->width : 1.0f;
        planned_.push_back({e->sprite, px, px * aspect, SpriteCache::Steps::Coarse});
    } else if (auto* t = dynamic_cast<eng::Text*>(c); t && t->font && t->fontSize > 0) {
        eng::DrawPlacement p = eng::DrawPlacement::of(eng::Canvas::poseInCanvas(t->gameObject()));
        texts_.push_back({t->font, t->fontSize, std::max(p.scaleX, p.scaleY), t->text, t->outlineWidth});
    }
    addSwappedSprites(c, worldToPixels);
    addAnimatedSprites(c, worldToPixels);
    addClips(c);
}

void Prewarm::addTemplates(eng::Component* c, std::vector<eng::GameObject*>& roots) {
    for (const eng::ComponentType* t = &c->type(); t; t = t->base) {
        for (const eng::FieldInfo& f : t->fields) {
            if (f.type != eng::FieldType::Template || f.isStatic) continue;
            void* v = f.address(c);
            size_t n = f.isList ? f.listSize(v) : 1;
            for (size_t i = 0; i < n; ++i) {
                auto* ref = static_cast<eng::TemplateRef*>(f.isList ? f.listElement(v, i) : v);
                eng::GameObject* root = ref->get();
                if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
            }
        }
    }
}

void Prewarm::plan(eng::World& world) {
    planned_.clear();
    texts_.clear();
    clips_.clear();
    next_ = nextText_ = nextClip_ = 0;
    eng::Camera* cam = eng::Camera::main(world);
    const float worldToPixels = (cam ? cam->canvasScale() : eng::Camera::kCanvasHeight / (2 * 4.444f)) * viewport_.pixelsPerUnit();
    // The scene, shown or hidden, then every template it (or a template) refers to: templates
    // live outside the scene, as prototype trees.
    std::vector<eng::GameObject*> templates;
    for (eng::Component* c : world.allComponents()) {
        if (c->removed()) continue;
        planComponent(c, worldToPixels);
        addTemplates(c, templates);
    }
    std::vector<eng::GameObject*> stack;
    for (size_t i = 0; i < templates.size(); ++i) {
        stack.assign(1, templates[i]);
        while (!stack.empty()) {
            eng::GameObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components()) {
                planComponent(c.get(), worldToPixels);
                addTemplates(c.get(), templates);
            }
            for (eng::GameObject* ch : o->children()) stack.push_back(ch);
        }
    }
}

bool Prewarm::step(double budgetSeconds) {
    const int64_t until = FrameStats::wallNanos() + int64_t(budgetSeconds * 1e9);
    while (pending() > 0) {
        if (next_ < planned_.size()) {
            const Sprite& s = planned_[next_++];
            if (s.width >= 1 && s.height >= 1) sprites_.texture(*s.asset, s.width, s.height, s.steps);
        } else if (nextText_ < texts_.size()) {
            const Label& l = texts_[nextText_++];
            labels_.prepare(*l.font, l.fontSize, l.scale, l.text, l.outlineWidth);
        } else {
            audio_.decodedLength(*clips_[nextClip_++]);
        }
        if (FrameStats::wallNanos() >= until) break;
    }
    return pending() > 0;
}

}  // namespace sdl
