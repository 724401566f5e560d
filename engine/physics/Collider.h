#pragma once
// Trigger volumes in the XY plane, placed by the object's world pose (offset, rotation, scale; a
// half turn about y mirrors them). A volume only meets others when one side belongs to a body
// (a `Body` on its own object or an ancestor): the player carries one.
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
    Body() { bodyMarker_ = true; }
    template <class B>
    static void reflect(B&) {}
};

class Collider : public Component {
public:
    Collider() { volume_ = true; }
    Vec3 offset;
    bool isTrigger = true;

    virtual TriggerShape worldShape() const = 0;
    // The object that owns this volume's body, or nullptr when it has none (kept by the objects:
    // no walk up the tree).
    GameObject* bodyObject() const { return gameObject().bodyHolder(); }

    template <class B>
    static void reflect(B& t) {
        t.field("offset", &Collider::offset, FieldRange::coordinate());
        t.field("isTrigger", &Collider::isTrigger);
    }

protected:
    // What the shape is made from besides the world pose: the offset and the size (a circle's
    // radius in x), compared bit for bit to tell whether a kept shape still holds.
    struct ShapeKey {
        Vec3 offset;
        Vec3 extent;
    };
    virtual ShapeKey shapeKey() const = 0;

private:
    friend class TriggerSystem;
    friend class VolumeGrid;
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
    TriggerShape worldShape() const override;
    ShapeKey shapeKey() const override { return {offset, size}; }

    template <class B>
    static void reflect(B& t) {
        t.template base<Collider>();
        // World units: the shaft is 3.8 wide; a box a thousand units across touches everything.
        t.field("size", &BoxCollider::size, FieldRange{0, 1000});
    }
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    TriggerShape worldShape() const override;
    ShapeKey shapeKey() const override { return {offset, {radius, 0, 0}}; }

    template <class B>
    static void reflect(B& t) {
        t.template base<Collider>();
        t.field("radius", &CircleCollider::radius, FieldRange{0, 1000});
    }
};

}  // namespace eng
