#pragma once
// Finds trigger contacts after each physics step and delivers them once the step is over: a contact
// begins on the step in which a pair (one side belonging to a body) starts to overlap, and is
// delivered to the components of both volumes' objects (and of the body's object, when the volume
// sits below it). Also answers point and circle queries over every enabled volume.
#include <utility>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Handle.h"

namespace eng {

class World;
class Collider;
class GameObject;

class TriggerSystem {
public:
    void step(World& world);
    std::vector<Collider*> overlapPoint(World& world, Vec2 p) const;
    std::vector<Collider*> overlapCircle(World& world, Vec2 centre, float radius) const;

private:
    using Pair = std::pair<uint64_t, uint64_t>;
    struct BodyVolume {
        Collider* volume;
        GameObject* body;
    };
    void collectLive(World& world, std::vector<Collider*>& out) const;
    // Kept between steps so that a steady scene allocates nothing: the pairs touching after the last
    // step (sorted), and the working lists of this one.
    std::vector<Pair> touching_;
    std::vector<Pair> now_;
    std::vector<std::pair<Handle, Handle>> begun_;
    std::vector<Collider*> live_;
    std::vector<BodyVolume> bodies_;
};

}  // namespace eng
