#pragma once
// Key-frame animation. A clip animates the object and its descendants (position, rotation, scale,
// shown/hidden, colour) and fires events that call a method by name on the animated object's
// components. Enabling the component starts the clip from its beginning; `speed` scales its game
// time. A clip that does not loop holds its last frame and stops.
#include <vector>

#include "engine/content/Assets.h"
#include "engine/memory/BlockPool.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Refs.h"

namespace eng {

class Tintable;
class SpriteRenderer;

class Animator : public Component {
public:
    using KindClass = Animator;
    static constexpr uint32_t kKind = ComponentKind::Animator;
    Animator() { kinds_ |= kKind; }

    const AnimationClipAsset* clip = nullptr;
    float speed = 1;

    void onEnable() override;
    void reserveStorage() override { targets_.reserve(clip ? clip->tracks.size() : 0); }
    // Advances by `dt` seconds of game time (the world calls it in the animation stage).
    void advance(float dt);
    void restart();
    float playhead() const { return time_; }
    bool playing() const { return playing_; }

    template <class B>
    static void reflect(B& t) {
        t.field("clip", &Animator::clip);
        // A playback rate: from a standstill to a hundredfold (the clip plays forwards only).
        t.field("speed", &Animator::speed, FieldRange{0, 100});
    }

private:
    void sample(float t);
    // True when an event fell inside (its methods may have changed anything).
    bool fireEvents(float from, float to, bool includeFrom);
    // What each track drives: its object, and for a colour track the first tintable component
    // there (for a sprite track the first sprite renderer), kept from sample to sample (checked
    // by handle, found again once it is gone). Components are only ever added after the others,
    // so the first of a kind stays the first until it is freed.
    struct Target {
        ObjectRef object;
        ComponentRef tinted;
        Tintable* tint = nullptr;   // `tinted` as a Tintable, while it resolves
        ComponentRef drawn;
        SpriteRenderer* sprite = nullptr;   // `drawn`, while it resolves
        // The animator's own object (most clips drive nothing else): it lasts as long as the
        // animator, so it needs no look-up by handle.
        bool own = false;
    };
    Tintable* tintOf(Target& target, GameObject& object);
    SpriteRenderer* spriteOf(Target& target, GameObject& object);
    GameObject* objectOf(const Target& target);
    std::vector<Target, PoolAllocator<Target>> targets_;   // animators come and go with hazards
    const AnimationClipAsset* resolvedFor_ = nullptr;
    float time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;
};

}  // namespace eng
