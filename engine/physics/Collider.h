#pragma once
// Trigger volumes in the XY plane, placed by the object's world pose (offset, rotation, scale; a
// half turn about y mirrors them). A volume only meets others when one side belongs to a body
// (a `Body` on its own object or an ancestor): the player carries one.
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldRange.h"
#include "engine/scene/Component.h"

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
    template <class B>
    static void reflect(B&) {}
};

class Collider : public Component {
public:
    Vec3 offset;
    bool isTrigger = true;

    virtual TriggerShape worldShape() const = 0;
    // The object that owns this volume's body, or nullptr when it has none.
    GameObject* bodyObject() const;

    template <class B>
    static void reflect(B& t) {
        t.field("offset", &Collider::offset, FieldRange::coordinate());
        t.field("isTrigger", &Collider::isTrigger);
    }
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 0};
    TriggerShape worldShape() const override;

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

    template <class B>
    static void reflect(B& t) {
        t.template base<Collider>();
        t.field("radius", &CircleCollider::radius, FieldRange{0, 1000});
    }
};

}  // namespace eng
