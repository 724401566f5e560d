#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/Tintable.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

float valueAt(const std::vector<AnimKey>& keys, float t, bool step) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            if (step) return keys[i - 1].value;
            float span = keys[i].time - keys[i - 1].time;
            float k = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * k;
        }
    }
    return keys.back().value;
}

}  // namespace

void Animator::onEnable() { restart(); }

void Animator::restart() {
    time_ = 0;
    playing_ = clip != nullptr;
    fresh_ = true;
}

void Animator::advance(float dt) {
    if (!playing_ || !clip) return;
    if (resolvedFor_ != clip) {
        targets_.clear();
        targets_.reserve(clip->tracks.size());
        for (const auto& track : clip->tracks) {
            GameObject* target = gameObject().find(track.path);
            targets_.push_back(Target{target, {}, nullptr, {}, nullptr, target == &gameObject()});
        }
        resolvedFor_ = clip;
    }
    Handle self = handle();
    float from = time_;
    // In double: a huge time scale times a huge speed stays finite, and the wrap below is exact.
    double to = static_cast<double>(time_) + static_cast<double>(dt) * static_cast<double>(speed);
    bool includeFrom = fresh_;
    fresh_ = false;
    float len = clip->length;
    // Only a method an event calls can remove this animator (or load a scene): while none has
    // run, it is still there without looking it up.
    bool called = false;
    auto gone = [&] { return called && !world().resolveComponent(self); };
    if (to >= len) {
        if (clip->loop && len > 0) {
            // Events up to the end, the whole loops the step covers, then the part of the last one.
            // The whole loops play their events once between them, however many there are: a step
            // of a billion loops (a tiny clip, a huge time scale) must neither freeze the frame nor
            // call a method a billion times. The wrap is one fmod, which always ends.
            called |= fireEvents(from, len, includeFrom);
            if (gone()) return;
            double past = to - len;
            if (past >= len) {
                called |= fireEvents(0, len, true);
                if (gone()) return;
            }
            double rest = std::isfinite(past) ? std::fmod(past, static_cast<double>(len)) : 0.0;
            float wrapped = static_cast<float>(rest);
            if (!(wrapped < len)) wrapped = 0;   // a remainder a hair below the length rounds up to it in float
            called |= fireEvents(0, wrapped, true);
            time_ = wrapped;
        } else {
            called |= fireEvents(from, len, includeFrom);
            time_ = len;
            playing_ = false;
        }
    } else {
        // `to` is below the length here, so it fits a float.
        called |= fireEvents(from, static_cast<float>(to), includeFrom);
        time_ = static_cast<float>(to);
    }
    if (!gone() && !removed()) sample(time_);
}

bool Animator::fireEvents(float from, float to, bool includeFrom) {
    Handle self = handle();
    bool called = false;
    for (const auto& e : clip->events) {
        bool inside = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!inside) continue;
        called = true;
        GameObject& obj = gameObject();
        Handle objHandle = obj.handle();
        bool handled = false;
        for (size_t i = 0; i < obj.components().size(); ++i) {
            Component* c = obj.components()[i].get();
            const MethodInfo* m = c->type().method(e.method);
            if (!m || c->removed()) continue;
            handled = true;
            MethodArg arg;
            arg.kind = m->arg;
            arg.i = e.intArg;
            arg.f = static_cast<float>(e.intArg);
            arg.s = e.textArg;
            m->call(c, arg);
            if (!world().resolve(objHandle)) return true;
        }
        if (!handled) Log::warning("animation " + clip->name + ": no component of " + obj.path() +
                                   " has method \"" + e.method + "\"");
        if (!world().resolveComponent(self) || !playing_) return true;
    }
    return called;
}

GameObject* Animator::objectOf(const Target& target) {
    // A reference resolves in the current world only, and so does this.
    if (target.own) return World::current() == &world() ? &gameObject() : nullptr;
    return target.object.get();
}

Tintable* Animator::tintOf(Target& target, GameObject& object) {
    if (target.tint && target.tinted.getComponent()) return target.tint;
    target.tinted = nullptr;
    target.tint = nullptr;
    for (const auto& c : object.components())
        if (auto* tint = dynamic_cast<Tintable*>(c.get())) {
            target.tinted = c.get();
            target.tint = tint;
            break;
        }
    return target.tint;
}

SpriteRenderer* Animator::spriteOf(Target& target, GameObject& object) {
    if (target.sprite && target.drawn.getComponent()) return target.sprite;
    target.sprite = object.getComponent<SpriteRenderer>();
    target.drawn = target.sprite;
    return target.sprite;
}

void Animator::sample(float t) {
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        GameObject* target = objectOf(targets_[i]);
        if (!target) continue;
        const AnimTrack& track = clip->tracks[i];
        bool step = track.property == AnimProperty::Active || track.property == AnimProperty::Sprite;
        float v = valueAt(track.keys, t, step);
        Transform& tr = target->transform();
        Vec3 p = tr.localPosition();
        Vec3 s = tr.localScale();
        switch (track.property) {
            case AnimProperty::PosX: p.x = v; tr.setLocalPosition(p); break;
            case AnimProperty::PosY: p.y = v; tr.setLocalPosition(p); break;
            case AnimProperty::PosZ: p.z = v; tr.setLocalPosition(p); break;
            case AnimProperty::RotX:
            case AnimProperty::RotY:
            case AnimProperty::RotZ: {
                Vec3 e = tr.localEulerAngles();
                if (track.property == AnimProperty::RotX) e.x = v;
                if (track.property == AnimProperty::RotY) e.y = v;
                if (track.property == AnimProperty::RotZ) e.z = v;
                tr.setLocalEulerAngles(e);
                break;
            }
            case AnimProperty::ScaleX: s.x = v; tr.setLocalScale(s); break;
            case AnimProperty::ScaleY: s.y = v; tr.setLocalScale(s); break;
            case AnimProperty::ScaleZ: s.z = v; tr.setLocalScale(s); break;
            case AnimProperty::Active: target->setActive(v >= 0.5f); break;
            case AnimProperty::Sprite:
                if (SpriteRenderer* sr = spriteOf(targets_[i], *target)) {
                    size_t frame = static_cast<size_t>(v);
                    if (frame < track.sprites.size()) sr->sprite = track.sprites[frame];
                }
                break;
            case AnimProperty::ColorR:
            case AnimProperty::ColorG:
            case AnimProperty::ColorB:
            case AnimProperty::ColorA:
                if (Tintable* tint = tintOf(targets_[i], *target)) {
                    Color& col = tint->tint();
                    if (track.property == AnimProperty::ColorR) col.r = v;
                    if (track.property == AnimProperty::ColorG) col.g = v;
                    if (track.property == AnimProperty::ColorB) col.b = v;
                    if (track.property == AnimProperty::ColorA) col.a = v;
                }
                break;
        }
        if (removed()) return;
    }
}

}  // namespace eng
