#pragma once
// Local pose (position, rotation, scale) relative to the parent, and the world pose through the
// chain of parents. The world pose (the map, and the rotation on its own) is kept with dirty flags:
// a change of the local pose, or a new parent, marks this transform and every one below it, and the
// next read recomputes only what was marked, from the parent down, with the same arithmetic as
// computing it afresh. For each flag, a marked transform has only marked ones below it and a clean
// one only clean ones above it, so marking stops at the first transform with both flags set.
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

class GameObject;

// An affine map: world = linear * local + translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    Vec3 apply(const Vec3& p) const;
    Vec3 applyVector(const Vec3& v) const;
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
    static Affine compose(const Vec3& pos, const Quat& rot, const Vec3& scale);
    // The same two, made in place: a kept pose is written where it lives rather than built apart
    // and copied over (the copy would read back, all at once, what was just written piece by
    // piece, and wait for it). `a` and `b` must not be this map.
    void setProduct(const Affine& a, const Affine& b);
    void setComposed(const Vec3& pos, const Quat& rot, const Vec3& scale);
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    // Setting the value it already has (bit for bit) changes nothing, and marks nothing.
    void setLocalPosition(const Vec3& p) {
        if (same(p, localPosition_)) return;
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(const Quat& q) {
        if (same(q, localRotation_)) return;
        localRotation_ = q;
        localLinearDirty_ = true;
        moved();
    }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(fromEuler(deg)); }
    Vec3 localEulerAngles() const;
    void setLocalScale(const Vec3& s) {
        if (same(s, localScale_)) return;
        localScale_ = s;
        localLinearDirty_ = true;
        moved();
    }

    Vec3 position() const { return localToWorld().t; }   // world
    void setPosition(const Vec3& world);
    Quat rotation() const;                 // world
    void setRotation(const Quat& world);
    const Affine& localToWorld() const;
    // Its inverse (world to this object's space), kept until the world pose next changes: placing a
    // child in world units under a parent that stays put inverts nothing again.
    const Affine& worldToLocal() const;
    Affine parentToWorld() const;          // identity at the root

    void translate(const Vec3& localDelta);   // along the object's own axes
    void rotate(const Vec3& eulerDeg);        // about its own axes

    // A mirrored transform flips x (a half turn about y, or a negative x scale).
    bool mirroredX() const;

    // The parent changed (GameObject::setParent): the world pose must be recomputed.
    void parentChanged() { markDirty(); }

private:
    // Bit for bit, a float at a time: the value asked for was often just written piece by piece
    // (a temporary), and a wider read of it would have to wait for the writes to land.
    static bool same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
    static bool same(const Vec3& a, const Vec3& b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }
    static bool same(const Quat& a, const Quat& b) {
        return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z) && same(a.w, b.w);
    }
    // Quat::euler, remembering the last angles it was given here: objects that turn by the same
    // step each physics step, or flip between two sides, ask for the same angles again and again.
    Quat fromEuler(const Vec3& deg);
    void moved() {
        if (!dirty_ || !rotationDirty_) markDirty();
    }
    void markDirty();   // this transform and every one below it not marked already
    void refresh() const;

    GameObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    // The world pose as of the last read: the map valid while dirty_ is false, the rotation while
    // rotationDirty_ is.
    mutable Affine world_;
    mutable Quat worldRotation_;
    mutable bool dirty_ = true;
    mutable bool rotationDirty_ = true;
    // Every child has both flags set (a child clears this when it clears one of its own): marking
    // this transform again need not go to them. A child joins marked (a new transform, or one
    // just given a new parent), so joining keeps it true.
    mutable bool childrenMarked_ = false;
    // The local pose as a map; its turn-and-scale part is made again only when they change (a
    // move alone changes only its translation).
    mutable Affine local_;
    mutable bool localLinearDirty_ = true;
    mutable bool inverseDirty_ = true;   // set whenever world_ is made again
    Vec3 eulerAsked_;
    Quat eulerGiven_;
    bool eulerKept_ = false;
    // Read less often than the rest, so kept after it.
    mutable Affine worldInverse_;
    // The angles last read back (localEulerAngles) and the rotation they were read from: an
    // animation that sets one angle reads all three every frame, mostly of a rotation it left as
    // it was.
    mutable Quat eulerReadOf_;
    mutable Vec3 eulerRead_;
    mutable bool eulerReadKept_ = false;
};

}  // namespace eng
