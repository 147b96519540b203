#pragma once
// Position, rotation and scale of a scene object under its parent.
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <cstdint>

namespace vt {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);

    // World space.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation().forward(); }
    Vec3 right() const { return rotation().right(); }
    Vec3 up() const { return rotation().up(); }

    // Moves by delta given in the object's own axes.
    void translate(Vec3 delta);
    void translateWorld(Vec3 delta) { setPosition(position() + delta); }
    // Turns the forward direction toward a world point, with the given up hint (pitch included).
    void lookAt(Vec3 point, Vec3 up = Vec3::up());

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Rises whenever this transform or one of its ancestors changes; others use it to notice moves.
    std::uint64_t changeStamp() const;
    // The latest stamp of any transform: while it stays the same, no transform has changed.
    static std::uint64_t latestStamp();

    GameObject& object() const { return *owner_; }

private:
    friend class GameObject;
    void touch();

    GameObject* owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = 0;
};

}  // namespace vt
