#pragma once
// Local pose (position, rotation, scale) relative to the parent, and the world pose through the
// chain of parents. World values are computed on demand; hierarchies in the game are shallow.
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
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    void setLocalRotation(const Quat& q) { localRotation_ = q; }
    void setLocalEulerAngles(const Vec3& deg) { localRotation_ = Quat::euler(deg); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalScale(const Vec3& s) { localScale_ = s; }

    Vec3 position() const;                 // world
    void setPosition(const Vec3& world);
    Quat rotation() const;                 // world
    void setRotation(const Quat& world);
    Affine localToWorld() const;
    Affine parentToWorld() const;          // identity at the root

    void translate(const Vec3& localDelta);   // along the object's own axes
    void rotate(const Vec3& eulerDeg);        // about its own axes

    // A mirrored transform flips x (a half turn about y, or a negative x scale).
    bool mirroredX() const;

private:
    GameObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace eng
