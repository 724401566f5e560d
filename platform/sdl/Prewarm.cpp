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
        if (clip && clip->length < SdlAudioOutput::kLongClipSeconds && std::find(clips_.begin(), clips_.end(), clip) == clips_.end())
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
    // Sprites a component keeps to put on a renderer or image later: run frames, switch looks, a
    // button's pressed look, the offer's picture. They are drawn where the component puts them: on
    // the image or renderer it refers to, else on the first one of its object or below it. A
    // component that refers to several (the game's theme, its layers) dressed them when the scene
    // began and shows its choice already: the other choices would only take memory.
    std::vector<eng::Component*> hosts;
    bool any = false;
    for (const eng::ComponentType* t = &c->type(); t; t = t->base)
        for (const eng::FieldInfo& f : t->fields) {
            if (f.isStatic) continue;
            if (f.type == eng::FieldType::Sprite) any = true;
            if (f.type != eng::FieldType::Component || f.isList) continue;
            eng::Component* target = static_cast<eng::ComponentRef*>(f.address(c))->getComponent();
            if ((eng::componentAs<eng::Image>(target) || eng::componentAs<eng::SpriteRenderer>(target)) && target != c)
                hosts.push_back(target);
        }
    if (!any || hosts.size() > 1) return;
    if (hosts.empty()) {
        auto* renderer = c->gameObject().getComponentInChildren<eng::SpriteRenderer>();
        if (renderer && renderer != c) hosts.push_back(renderer);
        else if (renderer != c)
            if (auto* image = c->gameObject().getComponentInChildren<eng::Image>()) hosts.push_back(image);
    }
    for (const eng::ComponentType* t = &c->type(); t; t = t->base) {
        for (const eng::FieldInfo& f : t->fields) {
            if (f.type != eng::FieldType::Sprite || f.isStatic) continue;
            void* v = f.address(c);
            size_t n = f.isList ? f.listSize(v) : 1;
            for (size_t i = 0; i < n; ++i) {
                auto* asset = *static_cast<const eng::SpriteAsset**>(f.isList ? f.listElement(v, i) : v);
                if (!asset) continue;
                for (eng::Component* host : hosts) {
                    if (auto* renderer = eng::componentAs<eng::SpriteRenderer>(host)) {
                        eng::DrawPlacement p = eng::DrawPlacement::of(renderer->transform().localToWorld());
                        planned_.push_back({asset, asset->width * p.scaleX * worldToPixels,
                                            asset->height * p.scaleY * worldToPixels, SpriteCache::Steps::Fine});
                    } else if (auto* image = eng::componentAs<eng::Image>(host)) {
                        eng::CanvasRect r = image->spriteRect();
                        planned_.push_back({asset, r.width() * viewport_.pixelsPerUnit(), r.height() * viewport_.pixelsPerUnit(),
                                            SpriteCache::Steps::Fine});
                    }
                }
            }
        }
    }
}

void Prewarm::planAt(const eng::SpriteAsset* asset, eng::GameObject* host, float worldToPixels, float scale) {
    if (!asset || !host) return;
    if (auto* r = host->getComponent<eng::SpriteRenderer>()) {
        eng::DrawPlacement p = eng::DrawPlacement::of(r->transform().localToWorld());
        planned_.push_back({asset, asset->width * p.scaleX * worldToPixels * scale,
                            asset->height * p.scaleY * worldToPixels * scale, SpriteCache::Steps::Fine});
    } else if (auto* img = host->getComponent<eng::Image>()) {
        eng::CanvasRect r = img->spriteRect();
        planned_.push_back({asset, r.width() * viewport_.pixelsPerUnit() * scale, r.height() * viewport_.pixelsPerUnit() * scale,
                            SpriteCache::Steps::Fine});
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

void Prewarm::planShown(eng::Component* c, float worldToPixels, float scale, bool ofTheScene) {
    if (auto* s = eng::componentAs<eng::SpriteRenderer>(c); s && s->sprite) {
        eng::SpriteRenderer::Quad q = s->quad();
        planned_.push_back({s->sprite, q.width * worldToPixels * scale, q.height * worldToPixels * scale, SpriteCache::Steps::Fine});
    } else if (auto* img = eng::componentAs<eng::Image>(c); img && img->sprite) {
        eng::CanvasRect r = img->spriteRect();
        planned_.push_back({img->sprite, r.width() * viewport_.pixelsPerUnit() * scale,
                            r.height() * viewport_.pixelsPerUnit() * scale, SpriteCache::Steps::Fine});
    } else if (auto* t = eng::componentAs<eng::Text>(c); t && t->font && t->fontSize > 0) {
        eng::DrawPlacement p = eng::DrawPlacement::of(eng::Canvas::poseInCanvas(t->gameObject()));
        texts_.push_back({t, std::max(p.scaleX, p.scaleY) * scale, ofTheScene});
    }
}

namespace {
// The scales a track holds: a value kept between two keys, the last value of a clip that does
// not loop (where it rests), and the turning points of one that does (a pulse lingers there).
// A picture or a label held at one of these long enough gets a raster or glyphs of its own; the
// sizes passed through on the way are drawn from the nearest ones made.
std::vector<float> heldValues(const eng::AnimTrack& track, bool loops) {
    std::vector<float> out;
    const auto& k = track.keys;
    auto add = [&](float v) {
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    };
    for (size_t i = 0; i + 1 < k.size(); ++i)
        if (k[i].value == k[i + 1].value) add(k[i].value);
    if (!k.empty() && !loops) add(k.back().value);
    if (loops)
        for (size_t i = 0; i < k.size(); ++i) {
            const float before = k[i == 0 ? k.size() - 1 : i - 1].value, after = k[(i + 1) % k.size()].value;
            if ((k[i].value > before && k[i].value > after) || (k[i].value < before && k[i].value < after)) add(k[i].value);
        }
    return out;
}
}  // namespace

void Prewarm::addAnimatedScales(eng::Component* c, float worldToPixels, bool ofTheScene) {
    // What is below an animation's target, at the scales the animation holds (a badge pulsing).
    for (const eng::ComponentType* t = &c->type(); t; t = t->base) {
        for (const eng::FieldInfo& f : t->fields) {
            if (f.type != eng::FieldType::Anim || f.isStatic) continue;
            void* v = f.address(c);
            size_t n = f.isList ? f.listSize(v) : 1;
            for (size_t i = 0; i < n; ++i) {
                auto* clip = *static_cast<const eng::AnimationClipAsset**>(f.isList ? f.listElement(v, i) : v);
                if (!clip) continue;
                for (const eng::AnimTrack& track : clip->tracks) {
                    if (track.property != eng::AnimProperty::ScaleX && track.property != eng::AnimProperty::ScaleY) continue;
                    eng::GameObject* target = track.path.empty() ? &c->gameObject() : c->gameObject().find(track.path);
                    if (!target) continue;
                    const float now = track.property == eng::AnimProperty::ScaleX ? target->transform().localScale().x
                                                                                   : target->transform().localScale().y;
                    if (!(now > 0)) continue;
                    std::vector<float> scales;
                    for (float held : heldValues(track, clip->loop))
                        if (held > 0 && held != now) scales.push_back(held / now);
                    if (scales.empty()) continue;
                    std::vector<eng::GameObject*> stack{target};
                    while (!stack.empty()) {
                        eng::GameObject* o = stack.back();
                        stack.pop_back();
                        for (const auto& comp : o->components())
                            for (float scale : scales) planShown(comp.get(), worldToPixels, scale, ofTheScene);
                        for (eng::GameObject* ch : o->children()) stack.push_back(ch);
                    }
                }
            }
        }
    }
}

void Prewarm::planComponent(eng::Component* c, float worldToPixels, bool ofTheScene) {
    if (auto* e = eng::componentAs<eng::ParticleEffect>(c); e && e->sprite) {
        float px = std::max(e->startSize, e->endSize) * worldToPixels;
        float aspect = e->sprite->width > 0 ? e->sprite->height / e->sprite->width : 1.0f;
        planned_.push_back({e->sprite, px, px * aspect, SpriteCache::Steps::Coarse});
    } else {
        planShown(c, worldToPixels, 1, ofTheScene);
    }
    addSwappedSprites(c, worldToPixels);
    addAnimatedSprites(c, worldToPixels);
    addAnimatedScales(c, worldToPixels, ofTheScene);
    if (scope_ == Scope::Everything) addClips(c);
}


void Prewarm::plan(eng::World& world, Scope scope) {
    world_ = &world;
    scope_ = scope;
    planned_.clear();
    texts_.clear();
    next_ = nextText_ = 0;
    if (scope == Scope::Everything) {
        clips_.clear();
        templates_.clear();
        nextClip_ = nextTemplate_ = 0;
    }
    labels_.beginPlanning();
    eng::Camera* cam = eng::Camera::main(world);
    const float worldToPixels = (cam ? cam->canvasScale() : eng::Camera::kCanvasHeight / (2 * 4.444f)) * viewport_.pixelsPerUnit();
    // The scene, shown or hidden, then every template it (or a template) refers to: templates
    // live outside the scene, as prototype trees.
    std::vector<eng::GameObject*> templates;
    for (eng::Component* c : world.allComponents()) {
        if (c->removed()) continue;
        if (scope == Scope::Everything) c->reserveStorage();   // a hidden effect shown later (a panel's burst) fills kept storage
        planComponent(c, worldToPixels, true);
        eng::TemplateRef::collect(*c, templates);
    }
    std::vector<eng::GameObject*> stack;
    for (size_t i = 0; i < templates.size(); ++i) {
        stack.assign(1, templates[i]);
        while (!stack.empty()) {
            eng::GameObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components()) {
                planComponent(c.get(), worldToPixels, false);
                eng::TemplateRef::collect(*c, templates);
            }
            for (eng::GameObject* ch : o->children()) stack.push_back(ch);
        }
    }
    if (scope == Scope::Sizes) return;
    for (eng::GameObject* t : templates) templates_.push_back(t);
    for (const eng::AudioClipAsset* clip : clips_) audio_.prepare(*clip);
}

bool Prewarm::step(double budgetSeconds) {
    const int64_t until = FrameStats::wallNanos() + int64_t(budgetSeconds * 1e9);
    while (nextClip_ < clips_.size() && audio_.ready(*clips_[nextClip_])) ++nextClip_;
    while (pending() > 0) {
        if (next_ < planned_.size()) {
            const Sprite& s = planned_[next_++];
            if (s.width >= 1 && s.height >= 1) sprites_.prepare(*s.asset, s.width, s.height, s.steps);
        } else if (nextText_ < texts_.size()) {
            const Label& l = texts_[nextText_++];
            if (auto* t = eng::componentAs<eng::Text>(l.text.getComponent())) labels_.prepare(*t, l.scale, l.ofTheScene);
        } else if (nextTemplate_ < templates_.size()) {
            if (eng::GameObject* t = templates_[nextTemplate_++].get(); t && world_) world_->reserveCopies(*t);
        } else {
            break;   // only clips left, which the decoder's thread is making ready
        }
        if (FrameStats::wallNanos() >= until) break;
    }
    // The music started with the scene comes back from the decoder too before the frames are steady.
    return pending() > 0 || audio_.decoding();
}

}  // namespace sdl
