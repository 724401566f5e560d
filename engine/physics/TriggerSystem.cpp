#include "engine/physics/TriggerSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {
uint64_t key(const Handle& h) { return (uint64_t(h.generation) << 32) | h.index; }
Handle handleOf(uint64_t k) { return Handle{uint32_t(k & 0xffffffffu), uint32_t(k >> 32)}; }

void deliver(GameObject& obj, Collider& other) {
    Handle h = obj.handle();
    for (size_t i = 0; i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (c->isActiveAndEnabled()) c->onTriggerEnter(other);
        if (!obj.world().resolve(h)) return;
    }
}
}  // namespace

void TriggerSystem::collectLive(World& world, std::vector<Collider*>& out) const {
    out.clear();
    for (Collider* c : world.colliders())
        if (c->isActiveAndEnabled()) out.push_back(c);
}

void TriggerSystem::step(World& world) {
    collectLive(world, live_);
    bodies_.clear();
    for (Collider* c : live_)
        if (GameObject* b = c->bodyObject()) bodies_.push_back({c, b});
    now_.clear();
    begun_.clear();
    for (auto& [bc, bodyObj] : bodies_) {
        TriggerShape bs = bc->worldShape();
        for (Collider* o : live_) {
            if (o == bc) continue;
            GameObject* ob = o->bodyObject();
            if (ob == bodyObj) continue;
            if (ob && key(o->handle()) < key(bc->handle())) continue;   // a body-body pair is seen once
            if (!bs.overlaps(o->worldShape())) continue;
            now_.push_back({key(bc->handle()), key(o->handle())});
        }
    }
    std::sort(now_.begin(), now_.end());
    for (const Pair& k : now_)
        if (!std::binary_search(touching_.begin(), touching_.end(), k))
            begun_.push_back({handleOf(k.first), handleOf(k.second)});
    touching_.swap(now_);
    for (auto& [ha, hb] : begun_) {
        auto* a = static_cast<Collider*>(world.resolveComponent(ha));
        auto* b = static_cast<Collider*>(world.resolveComponent(hb));
        if (!a || !b || a->removed() || b->removed()) continue;
        GameObject* bodyA = a->bodyObject();
        deliver(a->gameObject(), *b);
        if ((a = static_cast<Collider*>(world.resolveComponent(ha))) && bodyA && bodyA != &a->gameObject() &&
            world.resolve(bodyA->handle()))
            deliver(*bodyA, *b);
        if ((a = static_cast<Collider*>(world.resolveComponent(ha))) &&
            (b = static_cast<Collider*>(world.resolveComponent(hb))))
            deliver(b->gameObject(), *a);
    }
}

std::vector<Collider*> TriggerSystem::overlapPoint(World& world, Vec2 p) const {
    std::vector<Collider*> all, out;
    collectLive(world, all);
    for (Collider* c : all)
        if (c->worldShape().contains(p)) out.push_back(c);
    return out;
}

std::vector<Collider*> TriggerSystem::overlapCircle(World& world, Vec2 centre, float radius) const {
    TriggerShape probe;
    probe.circle = true;
    probe.centre = centre;
    probe.radius = radius;
    std::vector<Collider*> all, out;
    collectLive(world, all);
    for (Collider* c : all)
        if (c->worldShape().overlaps(probe)) out.push_back(c);
    return out;
}

}  // namespace eng
