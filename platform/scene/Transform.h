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
    friend class Scene;
    void touch();
    // Drops the remembered world pose of this transform and those below it, for a change of
    // parent that no stamp shows.
    void forgetWorldPose();

    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    // The world pose as last worked out, each with the change stamp it was worked out at: a
    // child's pose is asked for far more often than it or its ancestors move.
    struct WorldPose {
        std::uint64_t positionStamp = kNever, rotationStamp = kNever, scaleStamp = kNever;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    GameObject* owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = 0;
    mutable WorldPose world_;
};

}  // namespace vt
