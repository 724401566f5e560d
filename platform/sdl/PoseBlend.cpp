/*
 * Keeps the last two positions of each drawn component and of the camera, and turns their
 * difference into a drawing offset. capture() must run after each world frame to move the slots
 * on; shift() then reads them, scaled by what setBlend() set. The frame number stamped on a slot
 * ties the two together, since a slot missed by the latest capture gives no offset.
 */
#include "platform/sdl/PoseBlend.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace sdl {

void PoseBlend::note(Slot& slot, uint32_t generation, eng::Vec3 at) {
    // A slot noted in the frame before goes on; anything else starts again where it is.
    if (slot.generation != generation || slot.frame != frame_ - 1) slot.now = at;
    // For a fresh slot both positions become the same, so its first step is zero.
    slot.before = slot.now;
    slot.now = at;
    slot.generation = generation;
    slot.frame = frame_;
}

eng::Vec3 PoseBlend::back(const Slot& slot) const {
    if (slot.frame != frame_) return {};
    const eng::Vec3 d{slot.before.x - slot.now.x, slot.before.y - slot.now.y, 0};
    if (std::abs(d.x) > kJump || std::abs(d.y) > kJump) return {};
    // With x going from 1.0 to 1.6 at blend 0.25, keep_ is 0.75 and the offset -0.45, which draws
    // it at 1.15.
    return {d.x * keep_, d.y * keep_, 0};
}

void PoseBlend::walk(const eng::GameObject& obj) {
    if (!obj.activeSelf() || obj.removed()) return;
    for (const auto& c : obj.components()) {
        if (!c->enabled() || c->removed()) continue;
        if (!dynamic_cast<const eng::SpriteRenderer*>(c.get()) && !dynamic_cast<const eng::ParticleEffect*>(c.get()))
            continue;
        const eng::Handle h = c->handle();
        if (h.index >= slots_.size()) slots_.resize(h.index + 64);
        note(slots_[h.index], h.generation, obj.transform().position());
    }
    for (const eng::GameObject* child : obj.children()) walk(*child);
}

void PoseBlend::capture(eng::World& world) {
    frame_ = world.time().frameCount();
    if (eng::Camera* cam = eng::Camera::main(world)) note(camera_, cam->handle().generation, cam->transform().position());
    for (const eng::GameObject* root : world.rootsView()) walk(*root);
}

eng::Vec3 PoseBlend::shift(const eng::Component& drawn, bool withObject) const {
    const eng::Vec3 cam = back(camera_);
    eng::Vec3 own;
    const eng::Handle h = drawn.handle();
    // Another generation means the slot's notes belong to a different component that had this
    // index.
    if (withObject && h.index < slots_.size() && slots_[h.index].generation == h.generation) own = back(slots_[h.index]);
    return {own.x - cam.x, own.y - cam.y, 0};
}

}  // namespace sdl
