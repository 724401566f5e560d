/*
 * Computes world poses lazily from local ones. Setters mark a transform and those below it; a
 * later read of the map or of the rotation climbs to the parents first, recomputes what is marked
 * and clears only its own flag. The world setters convert their value into the parent's space and
 * go through the local setters, so they mark in the same way.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace eng {

Vec3 Affine::apply(const Vec3& p) const { return applyVector(p) + t; }

Vec3 Affine::applyVector(const Vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.setProduct(*this, o);
    return r;
}

void Affine::setProduct(const Affine& a, const Affine& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    // The translation of b is a point in the space of a: if a scales by 2 and moves by (1,0,0), a
    // b.t of (3,0,0) becomes (7,0,0).
    t = a.apply(b.t);
}

Affine Affine::inverse() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    if (det == 0) return r;   // a zero scale collapses the pose; treat its inverse as identity
    float k = 1.0f / det;
    // Transposed cofactors over the determinant, since scale rules out simply transposing the
    // matrix.
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * k;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * k;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * k;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * k;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * k;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * k;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * k;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * k;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * k;
    // Solving p = m*q + t for q gives -inverse(m)*t, so the linear part must be complete by now.
    r.t = -r.applyVector(t);
    return r;
}

Affine Affine::compose(const Vec3& pos, const Quat& rot, const Vec3& scale) {
    Affine r;
    r.setComposed(pos, rot, scale);
    return r;
}

void Affine::setComposed(const Vec3& pos, const Quat& rot, const Vec3& scale) {
    // Each column is where a scaled local axis lands, so scale acts before rotation.
    Vec3 cols[3] = {rot * Vec3{scale.x, 0, 0}, rot * Vec3{0, scale.y, 0}, rot * Vec3{0, 0, scale.z}};
    for (int j = 0; j < 3; ++j) {
        m[0][j] = cols[j].x;
        m[1][j] = cols[j].y;
        m[2][j] = cols[j].z;
    }
    t = pos;
}

void Transform::markDirty() {
    dirty_ = true;
    rotationDirty_ = true;
    owner_.worldPoseChanged();
    if (childrenMarked_) return;
    for (GameObject* child : owner_.children()) {
        Transform& t = child->transform();
        // One clear flag is enough to descend: reading only the rotation clears rotationDirty_ and
        // leaves dirty_ set, and that cached rotation must still be marked.
        if (!t.dirty_ || !t.rotationDirty_) t.markDirty();
    }
    childrenMarked_ = true;
}

// The parent's pose first (it may be marked too), then this one from it: the same products, in the
// same order, as walking the chain of parents afresh.
void Transform::refresh() const {
    if (localLinearDirty_) {
        local_.setComposed(localPosition_, localRotation_, localScale_);
        localLinearDirty_ = false;
    } else {
        // Needed on each refresh, because setLocalPosition does not set localLinearDirty_.
        local_.t = localPosition_;   // what compose would give: its translation is the position
    }
    GameObject* p = owner_.parent();
    if (p) {
        const Transform& parent = p->transform();
        world_.setProduct(parent.localToWorld(), local_);
        // This child is about to become clean, so the parent's next markDirty must descend again;
        // otherwise this pose would stay stale.
        parent.childrenMarked_ = false;
    } else {
        world_ = local_;
    }
    dirty_ = false;
    inverseDirty_ = true;
}

const Affine& Transform::localToWorld() const {
    if (dirty_) refresh();
    return world_;
}

const Affine& Transform::worldToLocal() const {
    // Must come before the test below: a refresh inside it sets inverseDirty_.
    const Affine& world = localToWorld();
    if (inverseDirty_) {
        worldInverse_ = world.inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Affine Transform::parentToWorld() const {
    GameObject* p = owner_.parent();
    return p ? p->transform().localToWorld() : Affine{};
}

void Transform::setPosition(const Vec3& world) {
    GameObject* p = owner_.parent();
    setLocalPosition(p ? p->transform().worldToLocal().apply(world) : world);
}

Quat Transform::rotation() const {
    if (rotationDirty_) {
        GameObject* p = owner_.parent();
        if (p) {
            const Transform& parent = p->transform();
            // Built from rotations alone, so a parent's negative or uneven scale does not show in
            // it.
            worldRotation_ = parent.rotation() * localRotation_;
            parent.childrenMarked_ = false;
        } else {
            worldRotation_ = localRotation_;
        }
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
    GameObject* p = owner_.parent();
    // Solves parent * local = world for local.
    setLocalRotation(p ? (p->transform().rotation().inverse() * world).normalized() : world);
}

void Transform::translate(const Vec3& localDelta) { setLocalPosition(localPosition_ + localRotation_ * localDelta); }

void Transform::rotate(const Vec3& eulerDeg) { setLocalRotation((localRotation_ * fromEuler(eulerDeg)).normalized()); }

Quat Transform::fromEuler(const Vec3& deg) {
    // Without eulerKept_, a first request equal to the initial eulerAsked_ would return a rotation
    // that was never computed.
    if (!eulerKept_ || !same(deg, eulerAsked_)) {
        eulerAsked_ = deg;
        eulerGiven_ = Quat::euler(deg);
        eulerKept_ = true;
    }
    return eulerGiven_;
}

Vec3 Transform::localEulerAngles() const {
    if (!eulerReadKept_ || !same(localRotation_, eulerReadOf_)) {
        eulerReadOf_ = localRotation_;
        eulerRead_ = localRotation_.eulerAngles();
        eulerReadKept_ = true;
    }
    return eulerRead_;
}

// Tests where local x points in world space: a half turn about y sends (1,0,0) to (-1,0,0), as
// does an x scale of -1, while both together cancel out.
bool Transform::mirroredX() const { return localToWorld().applyVector({1, 0, 0}).x < 0; }

}  // namespace eng
