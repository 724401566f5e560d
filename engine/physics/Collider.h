#pragma once
// Trigger volumes in the XY plane, placed by the object's world pose (offset, rotation, scale; a
// half turn about y mirrors them). A volume only meets others when one side belongs to a body
// (a `Body` on its own object or an ancestor): the player carries one.
#include <bit>
#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/physics/VolumeBounds.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {

// The world-space shape of a volume: an oriented box (centre, two half-axes) or a circle.
struct TriggerShape {
    bool circle = false;
    Vec2 centre;
    Vec2 axisX, axisY;   // half-extent vectors of a box
    float radius = 0;

    bool contains(Vec2 p) const;
    bool overlaps(const TriggerShape& o) const;
};

class Body : public Component {
public:
    using KindClass = Body;
    static constexpr uint32_t kKind = ComponentKind::Body;
    Body() { kinds_ |= kKind; }

    template <class B>
    static void reflect(B&) {}
};

class Collider : public Component {
public:
    using KindClass = Collider;
    static constexpr uint32_t kKind = ComponentKind::Volume;
    Collider() { kinds_ |= kKind; }

    Vec3 offset;
    bool isTrigger = true;

    TriggerShape worldShape() const {
        TriggerShape s;
        placeShape(s);
        return s;
    }
    // The object that owns this volume's body, or nullptr when it has none (kept by the objects:
    // no walk up the tree).
    GameObject* bodyObject() const { return gameObject().bodyHolder(); }

    template <class B>
    static void reflect(B& t) {
        t.field("offset", &Collider::offset, FieldRange::coordinate());
        t.field("isTrigger", &Collider::isTrigger);
    }

protected:
    // The world shape, written into `out` field by field (the trigger system keeps it in place).
    virtual void placeShape(TriggerShape& out) const = 0;
    // What the shape is made from besides the world pose and the offset: the size (a circle's
    // radius in x).
    virtual Vec3 extent() const = 0;

private:
    friend class TriggerSystem;
    friend class VolumeGrid;
    // The offset and size the kept shape was made from, compared bit for bit to tell whether it
    // still holds.
    struct ShapeKey {
        Vec3 offset;
        Vec3 extent;
    };
    static bool sameBits(const Vec3& a, const Vec3& b) {
        return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
               std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
               std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
    }
    bool keyHolds(const Vec3& size) const { return sameBits(offset, key_.offset) && sameBits(size, key_.extent); }
    // Kept by the trigger system: the shape and bounds as of the last step that saw the volume
    // move, appear or change its size, and where the grid lists it.
    TriggerShape shape_;
    VolumeBounds bounds_;
    ShapeKey key_;
    bool kept_ = false;
    int64_t gridRow_ = 0;
    int gridRows_ = 0;   // rows listed in from gridRow_; 0: not listed; -1: listed apart
    uint32_t queryMark_ = 0;   // the last query that looked at this volume
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 0};

    template <class B>
    static void reflect(B& t) {
        t.template base<Collider>();
        // World units: the shaft is 3.8 wide; a box a thousand units across touches everything.
        t.field("size", &BoxCollider::size, FieldRange{0, 1000});
    }

protected:
    void placeShape(TriggerShape& out) const override;
    Vec3 extent() const override { return size; }
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;

    template <class B>
    static void reflect(B& t) {
        t.template base<Collider>();
        t.field("radius", &CircleCollider::radius, FieldRange{0, 1000});
    }

protected:
    void placeShape(TriggerShape& out) const override;
    Vec3 extent() const override { return {radius, 0, 0}; }
};

}  // namespace eng
