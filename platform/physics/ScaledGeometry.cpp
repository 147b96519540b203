/*
 * Turns a collider's authored sizes into scaled ones, and those into a Bullet shape. validated()
 * replaces unusable numbers, make() applies the scale and enforces a minimum size, and the
 * remaining methods work on that result. make() checks only the scale for finiteness, so the
 * geometry should go through validated() first.
 */
#include "platform/physics/ScaledGeometry.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace vt {

namespace {
// Below this a shape degenerates inside Bullet; flat colliders keep this thickness.
constexpr float kMinExtent = 1e-4f;
// Bullet's default margin, reduced for shapes thinner than twice of it.
constexpr float kDefaultMargin = 0.04f;

// The sign is dropped because a mirrored box, sphere or capsule has the same form; a non-finite
// scale counts as 1.
float magnitude(float v) { return std::isfinite(v) ? std::fabs(v) : 1.0f; }

float component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

float checked(float value, float fallback, const char* field, const std::string& owner) {
    if (std::isfinite(value)) return value;
    Log::warning("Collider on '" + owner + "': " + field + " is not a finite number; using the default");
    return fallback;
}
}  // namespace

ColliderGeometry ScaledGeometry::validated(const ColliderGeometry& g, const std::string& owner) {
    ColliderGeometry out = g;
    const ColliderGeometry defaults;
    // Each component is checked by itself, so one bad number leaves the other two as authored.
    out.size = {checked(g.size.x, 1, "size", owner), checked(g.size.y, 1, "size", owner),
                checked(g.size.z, 1, "size", owner)};
    out.radius = checked(g.radius, defaults.radius, "radius", owner);
    out.height = checked(g.height, defaults.height, "height", owner);
    // Other kinds do not use the direction, so a bad value there passes without a warning.
    if (g.kind == ColliderGeometry::Kind::Capsule && (g.direction < 0 || g.direction > 2)) {
        Log::warning("Collider on '" + owner + "': capsule direction " + std::to_string(g.direction) +
                     " is not 0, 1 or 2; using 1 (the y axis)");
        out.direction = 1;
    }
    return out;
}

ScaledGeometry ScaledGeometry::make(const ColliderGeometry& g, Vec3 scale) {
    const Vec3 s{magnitude(scale.x), magnitude(scale.y), magnitude(scale.z)};
    ScaledGeometry out;
    out.kind = g.kind;
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            // A size of 2 under a scale of -3 gives a half extent of 3; a size of 0 gives
            // kMinExtent.
            out.halfExtents = {std::max(std::fabs(g.size.x) * s.x * 0.5f, kMinExtent),
                               std::max(std::fabs(g.size.y) * s.y * 0.5f, kMinExtent),
                               std::max(std::fabs(g.size.z) * s.z * 0.5f, kMinExtent)};
            break;
        case ColliderGeometry::Kind::Sphere:
            // The largest scale keeps the sphere round: radius 0.5 under (1, 2, 3) becomes 1.5.
            out.radius = std::max(std::fabs(g.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
            break;
        case ColliderGeometry::Kind::Capsule: {
            // Keeps the axis usable as an index even for unvalidated input; a direction of 5
            // becomes 2 here, where validated() would pick 1.
            const int axis = std::clamp(g.direction, 0, 2);
            const float across = std::max(component(s, (axis + 1) % 3), component(s, (axis + 2) % 3));
            out.axis = axis;
            out.radius = std::max(std::fabs(g.radius) * across, kMinExtent);
            // The height includes both caps, so the final radius is needed first. Unscaled, height
            // 2 and radius 0.5 leave 0.5; height 0.6 would give -0.2, so it becomes 0 and the
            // capsule is a sphere.
            out.halfSegment = std::max(std::fabs(g.height) * component(s, axis) * 0.5f - out.radius, 0.0f);
            break;
        }
    }
    return out;
}

std::unique_ptr<btConvexShape> ScaledGeometry::buildShape() const {
    switch (kind) {
        case ColliderGeometry::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(btVector3(halfExtents.x, halfExtents.y, halfExtents.z));
            const float thinnest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
            // Bullet takes the margin out of the half extents, so it must stay below the thinnest
            // one: 0.05 gets a margin of 0.025.
            if (thinnest < 2 * kDefaultMargin) box->setMargin(thinnest * 0.5f);
            return box;
        }
        case ColliderGeometry::Kind::Sphere: return std::make_unique<btSphereShape>(radius);
        case ColliderGeometry::Kind::Capsule:
            // Bullet expects the distance between the cap centres, not the full height.
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, 2 * halfSegment);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, 2 * halfSegment);
            return std::make_unique<btCapsuleShape>(radius, 2 * halfSegment);
    }
    return nullptr;
}

// The point is in the shape's own frame. Comparisons are strict, so a point on the surface is not
// contained.
bool ScaledGeometry::contains(Vec3 p) const {
    switch (kind) {
        case ColliderGeometry::Kind::Box:
            return std::fabs(p.x) < halfExtents.x && std::fabs(p.y) < halfExtents.y && std::fabs(p.z) < halfExtents.z;
        case ColliderGeometry::Kind::Sphere: return p.lengthSquared() < radius * radius;
        case ColliderGeometry::Kind::Capsule: {
            Vec3 nearest;  // the closest point of the capsule's segment
            const float along = std::clamp(component(p, axis), -halfSegment, halfSegment);
            if (axis == 0) nearest.x = along;
            else if (axis == 1) nearest.y = along;
            else nearest.z = along;
            return (p - nearest).lengthSquared() < radius * radius;
        }
    }
    return false;
}

// The radius of the largest sphere that fits around the shape's centre; a capsule's length never
// reduces it.
float ScaledGeometry::innerRadius() const {
    if (kind == ColliderGeometry::Kind::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return radius;
}

// Compares floats exactly, so even a tiny change of scale can make two geometries differ.
bool ScaledGeometry::operator==(const ScaledGeometry& o) const {
    return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius && halfSegment == o.halfSegment &&
           axis == o.axis;
}

}  // namespace vt
