/*
 * Stores each pose relative to the parent and works out world values on demand by recursing up the
 * parents. Every change through a setter takes a new number from one counter shared by all
 * transforms. A world value is reused while the highest number among the transform and its
 * ancestors equals the one it was cached with; roots return their local values directly.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace vt {

namespace {
std::uint64_t& stampCounter() {
    static std::uint64_t counter = 0;
    return counter;
}
std::uint64_t nextStamp() { return ++stampCounter(); }

Vec3 scaleBy(Vec3 v, Vec3 s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }
// An axis with zero scale gives 0 instead of infinity or NaN: (4, 3, 5) by (2, 0, 1) gives (2, 0,
// 5).
Vec3 divideBy(Vec3 v, Vec3 s) {
    auto safe = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

void Transform::touch() {
    stamp_ = nextStamp();
    if (owner_->poseWatchesBelow_ > 0) owner_->poseMoved();
}

std::uint64_t Transform::latestStamp() { return stampCounter(); }

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

Vec3 Transform::position() const {
    const GameObject* parent = owner_->parent();
    if (!parent) return localPosition_;
    const std::uint64_t stamp = changeStamp();
    if (world_.positionStamp != stamp) {
        world_.position = parent->transform().transformPoint(localPosition_);
        world_.positionStamp = stamp;
    }
    return world_.position;
}

Quat Transform::rotation() const {
    const GameObject* parent = owner_->parent();
    if (!parent) return localRotation_;
    const std::uint64_t stamp = changeStamp();
    if (world_.rotationStamp != stamp) {
        world_.rotation = parent->transform().rotation() * localRotation_;
        world_.rotationStamp = stamp;
    }
    return world_.rotation;
}

Vec3 Transform::lossyScale() const {
    const GameObject* parent = owner_->parent();
    if (!parent) return localScale_;
    const std::uint64_t stamp = changeStamp();
    if (world_.scaleStamp != stamp) {
        // Scales multiply axis by axis without regard to rotation, so a turned child of an
        // unevenly scaled parent gets no skew.
        world_.scale = scaleBy(parent->transform().lossyScale(), localScale_);
        world_.scaleStamp = stamp;
    }
    return world_.scale;
}

// Reparenting can leave the highest stamp unchanged: a child at 9 moved from a parent at 5 to one
// at 7 still reports 9, and its old world pose would pass as current.
void Transform::forgetWorldPose() {
    world_ = WorldPose();
    for (GameObject* child : owner_->children()) child->transform().forgetWorldPose();
}

void Transform::setPosition(Vec3 p) {
    const GameObject* parent = owner_->parent();
    localPosition_ = parent ? parent->transform().inverseTransformPoint(p) : p;
    touch();
}

void Transform::setRotation(Quat q) {
    const GameObject* parent = owner_->parent();
    q = q.normalized();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = parent ? (parent->transform().rotation().inverse() * q).normalized() : q;
    touch();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

void Transform::translate(Vec3 delta) { setPosition(position() + rotation() * delta); }

void Transform::lookAt(Vec3 point, Vec3 up) {
    const Vec3 dir = point - position();
    // A point at the transform's own position gives no direction, so the rotation stays as it is.
    if (dir.normalized() == Vec3::zero()) return;
    setRotation(Quat::lookRotation(dir, up));
}

Vec3 Transform::transformPoint(Vec3 local) const { return position() + rotation() * scaleBy(local, lossyScale()); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse order: offset, rotation, then scale.
    return divideBy(rotation().inverse() * (world - position()), lossyScale());
}

// Stamps of 4 here, 9 on the parent and 6 above it give 9; any later change in the chain gets a
// higher number than all of them.
std::uint64_t Transform::changeStamp() const {
    std::uint64_t s = stamp_;
    for (const GameObject* p = owner_->parent(); p; p = p->parent())
        if (p->transform().stamp_ > s) s = p->transform().stamp_;
    return s;
}

}  // namespace vt
