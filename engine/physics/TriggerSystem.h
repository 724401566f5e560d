#pragma once
// Finds trigger contacts after each physics step and delivers them once the step is over: a contact
// begins on the step in which a pair (one side belonging to a body) starts to overlap, and is
// delivered to the components of both volumes' objects (and of the body's object, when the volume
// sits below it). Also answers point and circle queries over every enabled volume.
#include <set>
#include <utility>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Handle.h"

namespace eng {

class World;
class Collider;

class TriggerSystem {
public:
    void step(World& world);
    std::vector<Collider*> overlapPoint(World& world, Vec2 p) const;
    std::vector<Collider*> overlapCircle(World& world, Vec2 centre, float radius) const;

private:
    static std::vector<Collider*> live(World& world);
    std::set<std::pair<uint64_t, uint64_t>> touching_;
    std::vector<Collider*> scratch_;
};

}  // namespace eng
