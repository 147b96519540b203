#include "platform/physics/PrimitiveRayTest.h"

#include <cmath>
#include <limits>

namespace vt {

namespace {

constexpr btScalar kParallel = 1e-12f;  // a squared length below this counts as no movement across

std::optional<PrimitiveRayHit> boxHit(const btVector3& half, const btVector3& o, const btVector3& d,
                                      btScalar maxDistance) {
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar leave = std::numeric_limits<btScalar>::infinity();
    int enterAxis = -1;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar h = half[axis];
        if (std::fabs(o[axis]) >= h) inside = false;
        if (std::fabs(d[axis]) < 1e-30f) {
            if (std::fabs(o[axis]) > h) return std::nullopt;  // parallel to this slab, outside it
            continue;
        }
        const btScalar inv = 1 / d[axis];
        btScalar t0 = (-h - o[axis]) * inv;
        btScalar t1 = (h - o[axis]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        if (t1 < leave) leave = t1;
    }
    if (inside || enterAxis < 0 || enter > leave || enter < 0 || enter > maxDistance) return std::nullopt;
    PrimitiveRayHit hit;
    hit.distance = enter;
    hit.normal[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
    return hit;
}

// Entry of a ray into a sphere around `centre`; the origin is known to be outside the shape.
std::optional<btScalar> sphereEntry(const btVector3& centre, btScalar r, const btVector3& o, const btVector3& d) {
    const btVector3 m = o - centre;
    const btScalar b = m.dot(d);
    const btScalar c = m.length2() - r * r;
    if (c > 0 && b > 0) return std::nullopt;  // outside and heading away
    const btScalar disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const btScalar t = -b - std::sqrt(disc);
    return t < 0 ? 0 : t;
}

std::optional<PrimitiveRayHit> sphereHit(btScalar r, const btVector3& o, const btVector3& d, btScalar maxDistance) {
    if (o.length2() < r * r) return std::nullopt;
    const auto t = sphereEntry(btVector3(0, 0, 0), r, o, d);
    if (!t || *t > maxDistance) return std::nullopt;
    PrimitiveRayHit hit;
    hit.distance = *t;
    hit.normal = (o + d * *t) / r;
    return hit;
}

std::optional<PrimitiveRayHit> capsuleHit(btScalar r, btScalar halfSegment, int axis, const btVector3& o,
                                          const btVector3& d, btScalar maxDistance) {
    btVector3 along(0, 0, 0);
    along[axis] = 1;
    // Strictly inside: closer than the radius to the segment.
    const btScalar at = std::max(-halfSegment, std::min(halfSegment, o[axis]));
    if ((o - along * at).length2() < r * r) return std::nullopt;

    // The capsule is its side (a cylinder as long as the segment) and two end spheres; with the
    // origin outside, the ray enters the capsule where it first enters one of those.
    btScalar best = std::numeric_limits<btScalar>::infinity();
    btVector3 normal(0, 0, 0);
    btVector3 op = o, dp = d;
    op[axis] = 0;
    dp[axis] = 0;
    const btScalar a = dp.length2();
    if (a > kParallel) {
        const btScalar b = op.dot(dp);
        const btScalar c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            btScalar t = (-b - std::sqrt(disc)) / a;
            if (t < 0 && c <= 0) t = 0;  // on the side's surface
            const btScalar height = o[axis] + d[axis] * t;
            if (t >= 0 && std::fabs(height) <= halfSegment) {
                best = t;
                normal = (op + dp * t) / r;
            }
        }
    }
    for (btScalar end : {-halfSegment, halfSegment}) {
        const btVector3 centre = along * end;
        const auto t = sphereEntry(centre, r, o, d);
        if (t && *t < best) {
            best = *t;
            normal = (o + d * *t - centre) / r;
        }
    }
    if (!(best <= maxDistance)) return std::nullopt;
    PrimitiveRayHit hit;
    hit.distance = best;
    hit.normal = normal.normalized();
    return hit;
}

}  // namespace

std::optional<PrimitiveRayHit> primitiveRayTest(const ScaledGeometry& shape, const btVector3& origin,
                                                const btVector3& direction, btScalar maxDistance) {
    switch (shape.kind) {
        case ColliderGeometry::Kind::Box: {
            const Vec3 h = shape.halfExtents;
            return boxHit(btVector3(h.x, h.y, h.z), origin, direction, maxDistance);
        }
        case ColliderGeometry::Kind::Sphere: return sphereHit(shape.radius, origin, direction, maxDistance);
        case ColliderGeometry::Kind::Capsule:
            return capsuleHit(shape.radius, shape.halfSegment, shape.axis, origin, direction, maxDistance);
    }
    return std::nullopt;
}

}  // namespace vt
