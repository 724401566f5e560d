#include "engine/physics/TriggerSystem.h"

#include <algorithm>

#include "engine/core/World.h"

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

void TriggerSystem::index(World& world) {
    entries_.clear();
    bounds_.clear();
    bodies_.clear();
    for (Collider* c : world.colliders()) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject* body = c->bodyObject();
        if (body) bodies_.push_back(static_cast<uint32_t>(entries_.size()));
        entries_.push_back({c, c->handle(), body, c->worldShape()});
        bounds_.push_back(VolumeBounds::of(entries_.back().shape));
    }
    grid_.build(bounds_);
    changed_.clear();
    overflow_ = false;
    indexed_ = true;
}

void TriggerSystem::volumesChanged(const GameObject& obj) {
    if (!indexed_ || overflow_) return;   // the next query builds the index afresh anyway
    changed_.push_back(obj.handle());
    if (changed_.size() > 2 * obj.world().colliders().size() + 16) {
        overflow_ = true;
        changed_.clear();
    }
}

void TriggerSystem::step(World& world) {
    index(world);
    now_.clear();
    begun_.clear();
    for (uint32_t bi : bodies_) {
        const Entry& b = entries_[bi];
        const uint64_t bk = key(b.handle);
        grid_.visit(bounds_[bi], [&](uint32_t oi) {
            const Entry& o = entries_[oi];
            if (o.volume == b.volume || o.body == b.body) return;
            if (o.body && key(o.handle) < bk) return;   // a body-body pair is seen once
            if (!bounds_[bi].meets(bounds_[oi]) || !b.shape.overlaps(o.shape)) return;
            now_.push_back({bk, key(o.handle)});
        });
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

template <class Test>
std::vector<Collider*> TriggerSystem::query(World& world, const VolumeBounds& area, Test test) {
    if (!indexed_ || overflow_) index(world);
    ++queryMark_;
    hits_.clear();
    // Each volume is looked at once, with its shape as it is now.
    auto look = [&](Collider* c) {
        if (c->queryMark_ == queryMark_) return;
        c->queryMark_ = queryMark_;
        if (c->serial() && c->isActiveAndEnabled() && test(c->worldShape())) hits_.push_back(c);
    };
    for (Handle h : changed_)
        if (GameObject* o = world.resolve(h))
            for (const auto& comp : o->components())
                if (comp->isVolume()) look(static_cast<Collider*>(comp.get()));
    grid_.visit(area, [&](uint32_t i) {
        if (!area.meets(bounds_[i])) return;
        if (auto* c = static_cast<Collider*>(world.resolveComponent(entries_[i].handle))) look(c);
    });
    std::sort(hits_.begin(), hits_.end(), [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    return hits_;
}

std::vector<Collider*> TriggerSystem::overlapPoint(World& world, Vec2 p) {
    return query(world, VolumeBounds::around(p, 0), [p](const TriggerShape& s) { return s.contains(p); });
}

std::vector<Collider*> TriggerSystem::overlapCircle(World& world, Vec2 centre, float radius) {
    TriggerShape probe;
    probe.circle = true;
    probe.centre = centre;
    probe.radius = radius;
    return query(world, VolumeBounds::around(centre, radius),
                 [&probe](const TriggerShape& s) { return s.overlaps(probe); });
}

}  // namespace eng
