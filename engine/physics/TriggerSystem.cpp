/*
 * Detects when a volume with a body begins to touch another volume and sends onTriggerEnter to the
 * objects involved. Each step refreshes the kept shapes and the grid, gathers the touching pairs,
 * and delivers only those absent from the previous step. Between steps, volumesChanged lists
 * objects whose grid places may be out of date, and queries look at these separately. Pairs are
 * held as handles, because a handler may remove objects while others still wait for delivery.
 */
#include "engine/physics/TriggerSystem.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

namespace {
// Generation goes in the high half and index in the low: generation 2, index 5 gives 0x200000005.
// Plain integers can be sorted and searched, and handleOf turns them back.
uint64_t key(const Handle& h) { return (uint64_t(h.generation) << 32) | h.index; }
Handle handleOf(uint64_t k) { return Handle{uint32_t(k & 0xffffffffu), uint32_t(k >> 32)}; }

void deliver(GameObject& obj, Collider& other) {
    Handle h = obj.handle();
    // Size and element are read afresh on each pass, since a handler may change the component
    // list.
    for (size_t i = 0; i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (c->isActiveAndEnabled()) c->onTriggerEnter(other);
        // A handler may have removed obj itself; its component list must not be read after that.
        if (!obj.world().resolve(h)) return;
    }
}
}  // namespace

void TriggerSystem::volumesChanged(GameObject& obj) {
    // The stamp keeps an object that moves many times in one round from being listed more than
    // once.
    if (obj.volumesChangedAt_ == round_) return;   // listed already
    obj.volumesChangedAt_ = round_;
    changed_.push_back(obj.handle());
}

void TriggerSystem::forget(Collider& volume) {
    // The volume leaves the grid and loses its kept mark together; the cleared mark makes the next
    // refresh that finds it active build a new shape and place it again.
    grid_.remove(volume);
    volume.kept_ = false;
}

void TriggerSystem::refresh(World& world) {
    bodies_.clear();
    const std::vector<Collider*>& volumes = world.colliders();
    const size_t n = volumes.size();
    for (size_t i = 0; i < n; ++i) {
        // Every volume is looked at, and they lie scattered in the pool: ask for the ones a few
        // places on (and, nearer, their objects' round) ahead of their turn.
        if (i + kVolumesAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(volumes[i + kVolumesAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        if (i + kVolumesAhead / 2 < n) __builtin_prefetch(&volumes[i + kVolumesAhead / 2]->gameObject().volumesChangedAt_);
        Collider* c = volumes[i];
        if (!c->isActiveAndEnabled()) {
            // Its pose may change unreported while it is out of the grid: made afresh when it returns.
            if (c->kept_) forget(*c);
            continue;
        }
        const Vec3 extent = c->extent();
        // keyHolds catches an offset or size that changed without a call to volumesChanged.
        if (!c->kept_ || c->gameObject().volumesChangedAt_ == round_ || !c->keyHolds(extent)) {
            // Moved, shown, made or resized since the last step: one new shape, made in place.
            c->placeShape(c->shape_);
            // The order matters: the bounds come from the new shape, and the grid files the volume
            // by those bounds.
            c->bounds_ = VolumeBounds::of(c->shape_);
            c->key_.offset = c->offset;
            c->key_.extent = extent;
            c->kept_ = true;
            grid_.place(*c, c->bounds_);
        }
        // Only volumes with a body start a search in step(), so pairs without any body are never
        // tested.
        if (c->bodyObject()) bodies_.push_back(c);
    }
    grid_.trim();
    // The list and the round end together, after the loop has compared the stamps. Advancing the
    // round expires every stamp at once; without it, an object that moved again would seem already
    // listed.
    changed_.clear();
    ++round_;
}

void TriggerSystem::step(World& world) {
    refresh(world);
    now_.clear();
    begun_.clear();
    for (Collider* bc : bodies_) {
        GameObject* body = bc->bodyObject();
        const uint64_t bk = key(bc->handle());
        grid_.visit(bc->bounds_, [&](Collider* o) {
            if (o == bc) return;
            GameObject* ob = o->bodyObject();
            // Volumes of the same body do not trigger each other.
            if (ob == body) return;
            // The side with the lower key records the pair: for keys 3 and 7, the search from 3
            // adds (3, 7) and the one from 7 skips it.
            if (ob && key(o->handle()) < bk) return;   // a body-body pair is seen once
            // The cheap bounds test comes first and spares most distant neighbours the exact one.
            if (!bc->bounds_.meets(o->bounds_) || !bc->shape_.overlaps(o->shape_)) return;
            now_.push_back({bk, key(o->handle())});
        });
    }
    // Sorted for the binary search of the next step, when this list has become touching_. It also
    // makes delivery follow the handles rather than the grid's visiting order.
    std::sort(now_.begin(), now_.end());
    for (const Pair& k : now_)
        if (!std::binary_search(touching_.begin(), touching_.end(), k))
            begun_.push_back({handleOf(k.first), handleOf(k.second)});
    // Swapped before any handler runs. A pair that has parted drops out here, so touching again
    // later counts as a new contact.
    touching_.swap(now_);
    for (auto& [ha, hb] : begun_) {
        // Handlers of earlier pairs may have removed either side, so both are looked up again.
        auto* a = static_cast<Collider*>(world.resolveComponent(ha));
        auto* b = static_cast<Collider*>(world.resolveComponent(hb));
        if (!a || !b || a->removed() || b->removed()) continue;
        GameObject* bodyA = a->bodyObject();
        deliver(a->gameObject(), *b);
        if ((a = static_cast<Collider*>(world.resolveComponent(ha))) && bodyA && bodyA != &a->gameObject() &&
            world.resolve(bodyA->handle()))
            deliver(*bodyA, *b);
        // The deliveries above may have removed either volume, hence another lookup before the
        // other side is told.
        if ((a = static_cast<Collider*>(world.resolveComponent(ha))) &&
            (b = static_cast<Collider*>(world.resolveComponent(hb))))
            deliver(b->gameObject(), *a);
    }
}

template <class Test>
const std::vector<Collider*>& TriggerSystem::query(World& world, const VolumeBounds& area, Test test) {
    // A new mark makes those of earlier queries stale without visiting the volumes to clear them.
    ++queryMark_;
    hits_.clear();
    // Each volume is looked at once, with its shape as it is now.
    auto look = [&](Collider* c) {
        if (c->queryMark_ == queryMark_) return;
        c->queryMark_ = queryMark_;
        // worldShape() is computed now; the kept shape_ dates from the last refresh that rebuilt
        // it.
        if (c->serial() && c->isActiveAndEnabled() && test(c->worldShape())) hits_.push_back(c);
    };
    // A changed object may have moved into the area while the grid still lists it elsewhere, so
    // its volumes are tested wherever the grid has them.
    for (Handle h : changed_)
        if (GameObject* o = world.resolve(h))
            for (const auto& comp : o->components())
                if (comp->isVolume()) look(static_cast<Collider*>(comp.get()));
    grid_.visit(area, look);
    // Serial order keeps the result independent of the order in which volumes were found.
    std::sort(hits_.begin(), hits_.end(), [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    // The caller gets a reference to hits_, which the next query overwrites; finish with it or
    // copy it first.
    return hits_;
}

const std::vector<Collider*>& TriggerSystem::overlapPoint(World& world, Vec2 p) {
    // Radius 0 narrows the grid search to the point itself.
    return query(world, VolumeBounds::around(p, 0), [p](const TriggerShape& s) { return s.contains(p); });
}

const std::vector<Collider*>& TriggerSystem::overlapCircle(World& world, Vec2 centre, float radius) {
    TriggerShape probe;
    probe.circle = true;
    probe.centre = centre;
    probe.radius = radius;
    return query(world, VolumeBounds::around(centre, radius),
                 [&probe](const TriggerShape& s) { return s.overlaps(probe); });
}

}  // namespace eng
