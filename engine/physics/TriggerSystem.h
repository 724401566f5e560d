#pragma once
// Finds trigger contacts after each physics step and delivers them once the step is over: a contact
// begins on the step in which a pair (one side belonging to a body) starts to overlap, and is
// delivered to the components of both volumes' objects (and of the body's object, when the volume
// sits below it). Also answers point and circle queries over every enabled volume.
//
// The cost of a step grows with the number of shown volumes: each one's world shape is computed
// once, its bounds go into a grid of rows along y (VolumeGrid), and each body volume is tested only
// against the volumes of the rows it reaches into. A query between two steps uses that grid too,
// plus the volumes that moved, came into view or were made since it was built, which the objects
// report as it happens (World::volumesChanged); so a query costs what is near the point and what
// changed, not the whole world. A query always tests the shapes as they are at that moment. (A
// volume's offset, size or radius changed by code, with no move, reaches the grid at the next step.)
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/VolumeBounds.h"
#include "engine/physics/VolumeGrid.h"
#include "engine/scene/Handle.h"

namespace eng {

class World;
class GameObject;

class TriggerSystem {
public:
    void step(World& world);
    // Every shown, enabled volume of the scene that contains `p` (overlaps the circle), in the order
    // the volumes were made.
    std::vector<Collider*> overlapPoint(World& world, Vec2 p);
    std::vector<Collider*> overlapCircle(World& world, Vec2 centre, float radius);

    // A volume on `obj` moved, was enabled, came into view or was made (World passes it on).
    void volumesChanged(const GameObject& obj);

private:
    using Pair = std::pair<uint64_t, uint64_t>;
    // A shown volume as of the last index: what the step tests and the grid lists.
    struct Entry {
        Collider* volume;
        Handle handle;
        GameObject* body;
        TriggerShape shape;
    };

    // The shapes and bounds of every shown volume, and the grid over them.
    void index(World& world);
    template <class Test>
    std::vector<Collider*> query(World& world, const VolumeBounds& area, Test test);

    // Kept between steps so that a steady scene allocates nothing: the pairs touching after the last
    // step (sorted), and the working lists of this one.
    std::vector<Pair> touching_;
    std::vector<Pair> now_;
    std::vector<std::pair<Handle, Handle>> begun_;
    std::vector<Entry> entries_;
    std::vector<VolumeBounds> bounds_;
    std::vector<uint32_t> bodies_;   // entries that belong to a body
    VolumeGrid grid_;
    // Since the index was built: the objects whose volumes changed. Too many of them (more than
    // there are volumes, twice over) and the next query builds the index afresh instead.
    bool indexed_ = false;
    bool overflow_ = false;
    std::vector<Handle> changed_;
    uint32_t queryMark_ = 0;
    std::vector<Collider*> hits_;
};

}  // namespace eng
