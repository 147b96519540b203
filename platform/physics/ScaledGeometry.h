#pragma once
// A collider's shape with its object's scale applied, in the collider's own frame (centred on
// the collider's centre). Internal to platform/physics: it builds the Bullet shape and answers
// whether a point lies inside.
#include "platform/core/Vec3.h"
#include "platform/physics/ColliderGeometry.h"

#include <memory>
#include <string>

class btConvexShape;

namespace vt {

struct ScaledGeometry {
    ColliderGeometry::Kind kind = ColliderGeometry::Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere and capsule
    float halfSegment = 0;               // capsule: half the distance between the cap centres
    int axis = 1;                        // capsule

    // The geometry with invalid values (non-finite, an axis outside 0..2) replaced by the
    // defaults, each with a warning that names the owner.
    static ColliderGeometry validated(const ColliderGeometry& geometry, const std::string& owner);
    // Applies the scale to a validated geometry. Sizes are taken by magnitude and kept above a
    // tiny minimum so that the shape stays valid.
    static ScaledGeometry make(const ColliderGeometry& geometry, Vec3 scale);

    std::unique_ptr<btConvexShape> buildShape() const;
    // Whether a point given in the collider's frame lies strictly inside.
    bool contains(Vec3 local) const;
    // The smallest distance from the centre to the surface.
    float innerRadius() const;

    bool operator==(const ScaledGeometry& o) const;
    bool operator!=(const ScaledGeometry& o) const { return !(*this == o); }
};

}  // namespace vt
