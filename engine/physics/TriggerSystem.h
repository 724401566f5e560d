#pragma once
// Finds trigger contacts after each physics step and delivers them once the step is over: a contact
// begins on the step in which a pair (one side belonging to a body) starts to overlap, and is
// delivered to the components of both volumes' objects (and of the body's object, when the volume
// sits below it). Also answers point and circle queries over every enabled volume.
//
// What a step costs follows what changed. Each volume keeps its world shape and bounds, and a grid
// of rows along y (VolumeGrid) lists it by them; the objects report when a volume moves, is
// enabled, comes into view or is made (World::volumesChanged), and a step recomputes the shape,
// once, only of those, and of any whose offset or size differs from the one its shape was made
// from. Then each body volume is tested against the volumes of its rows only. A query between two
// steps uses the grid plus the volumes reported since the step, each tested with its shape as it
// is at that moment; so it costs what is near the point and what changed, not the whole world.
// (A volume's offset or size changed by code since the last step, with no move, is found by a
// query only near where it was; the next step lists it anew.)
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/VolumeGrid.h"
#include "engine/scene/Handle.h"

namespace eng {

class World;
class GameObject;

class TriggerSystem {
public:
    static constexpr size_t kKept = 256;   // room in the working lists from the start
    TriggerSystem() {
        changed_.reserve(kKept);
        touching_.reserve(kKept);
        now_.reserve(kKept);
        begun_.reserve(kKept);
        bodies_.reserve(kKept / 16);
        hits_.reserve(kKept);
    }

    void step(World& world);
    // Every shown, enabled volume of the scene that contains `p` (overlaps the circle), in the order
    // the volumes were made. The list is the system's own, good until the next query.
    const std::vector<Collider*>& overlapPoint(World& world, Vec2 p);
    const std::vector<Collider*>& overlapCircle(World& world, Vec2 centre, float radius);

    // World passes these on: a volume on `obj` moved, was enabled or disabled, came into view or
    // went out of it, or was made; and a volume is about to be freed (or to join a template).
    void volumesChanged(GameObject& obj);
    void forget(Collider& volume);

private:
    using Pair = std::pair<uint64_t, uint64_t>;
    static constexpr size_t kVolumesAhead = 8;

    // Brings every shown volume's kept shape and its place in the grid up to date, and drops the
    // others from the grid.
    void refresh(World& world);
    template <class Test>
    const std::vector<Collider*>& query(World& world, const VolumeBounds& area, Test test);

    VolumeGrid grid_;
    // The round of reports: objects whose volumes changed since the last step carry this number
    // (GameObject::volumesChangedAt_) and are listed once in changed_.
    uint32_t round_ = 1;
    std::vector<Handle> changed_;
    // Kept between steps so that a steady scene allocates nothing: the pairs touching after the last
    // step (sorted), and the working lists of this one.
    std::vector<Pair> touching_;
    std::vector<Pair> now_;
    std::vector<std::pair<Handle, Handle>> begun_;
    std::vector<Collider*> bodies_;
    uint32_t queryMark_ = 0;
    std::vector<Collider*> hits_;
};

}  // namespace eng
