#include "engine/physics/TriggerSystem.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {
uint64_t key(const Handle& h) { return (uint64_t(h.generation) << 32) | h.index; }

void deliver(GameObject& obj, Collider& other) {
    Handle h = obj.handle();
    for (size_t i = 0; i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (c->isActiveAndEnabled()) c->onTriggerEnter(other);
        if (!obj.world().resolve(h)) return;
    }
}
}  // namespace

std::vector<Collider*> TriggerSystem::live(World& world) {
    std::vector<Collider*> out;
    for (Collider* c : world.colliders())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

void TriggerSystem::step(World& world) {
    std::vector<Collider*> all = live(world);
    std::vector<std::pair<Collider*, GameObject*>> bodies;
    for (Collider* c : all)
        if (GameObject* b = c->bodyObject()) bodies.push_back({c, b});
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<Handle, Handle>> begun;
    for (auto& [bc, bodyObj] : bodies) {
        TriggerShape bs = bc->worldShape();
        for (Collider* o : all) {
            if (o == bc) continue;
            GameObject* ob = o->bodyObject();
            if (ob == bodyObj) continue;
            if (ob && key(o->handle()) < key(bc->handle())) continue;   // a body-body pair is seen once
            if (!bs.overlaps(o->worldShape())) continue;
            auto k = std::make_pair(key(bc->handle()), key(o->handle()));
            now.insert(k);
            if (!touching_.count(k)) begun.push_back({bc->handle(), o->handle()});
        }
    }
    touching_.swap(now);
    for (auto& [ha, hb] : begun) {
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
    std::vector<Collider*> out;
    for (Collider* c : live(world))
        if (c->worldShape().contains(p)) out.push_back(c);
    return out;
}

std::vector<Collider*> TriggerSystem::overlapCircle(World& world, Vec2 centre, float radius) const {
    TriggerShape probe;
    probe.circle = true;
    probe.centre = centre;
    probe.radius = radius;
    std::vector<Collider*> out;
    for (Collider* c : live(world))
        if (c->worldShape().overlaps(probe)) out.push_back(c);
    return out;
}

}  // namespace eng
