#include "platform/physics/PrimitiveOverlap.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

using Kind = ColliderGeometry::Kind;

// A sphere or a capsule as its core (a point or a segment) grown by a radius.
struct Rounded {
    btVector3 from, to;
    btScalar radius;
};

Rounded rounded(const ScaledGeometry& g, const btTransform& pose) {
    btVector3 half(0, 0, 0);
    if (g.kind == Kind::Capsule) half[g.axis] = g.halfSegment;
    return {pose * -half, pose * half, g.radius};
}

btScalar clampToUnit(btScalar v) { return std::max(btScalar(0), std::min(btScalar(1), v)); }

// Squared distance between two segments (points when an end meets the other).
btScalar segmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    constexpr btScalar kTiny = 1e-12f;
    btScalar s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.length2();
    if (a <= kTiny) {
        t = clampToUnit(f / e);
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = clampToUnit(-c / a);
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > kTiny ? clampToUnit((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = clampToUnit(-c / a);
            } else if (t > 1) {
                t = 1;
                s = clampToUnit((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

btScalar pointBoxDistance2(const btVector3& p, const btVector3& half) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::fabs(p[i]) - half[i];
        if (out > 0) d2 += out * out;
    }
    return d2;
}

// Squared distance between a segment and a box centred at the origin of its frame. The distance
// along the segment is convex, so a ternary search finds its least value.
btScalar segmentBoxDistance2(const btVector3& from, const btVector3& to, const btVector3& half) {
    const btVector3 d = to - from;
    btScalar lo = 0, hi = 1;
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        const btScalar m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (pointBoxDistance2(from + d * m1, half) <= pointBoxDistance2(from + d * m2, half)) hi = m2;
        else lo = m1;
    }
    return std::min({pointBoxDistance2(from, half), pointBoxDistance2(to, half),
                     pointBoxDistance2(from + d * ((lo + hi) / 2), half)});
}

btVector3 halfOf(const ScaledGeometry& g) { return btVector3(g.halfExtents.x, g.halfExtents.y, g.halfExtents.z); }

bool roundedBox(const Rounded& r, const ScaledGeometry& box, const btTransform& pose) {
    const btVector3 half = halfOf(box);
    const btVector3 from = pose.invXform(r.from), to = pose.invXform(r.to);
    const btScalar r2 = r.radius * r.radius;
    // The quick answers first: an end touches, or the core's bounds grown by the radius miss.
    if (pointBoxDistance2(from, half) <= r2 || pointBoxDistance2(to, half) <= r2) return true;
    for (int i = 0; i < 3; ++i)
        if (std::min(from[i], to[i]) - r.radius > half[i] || std::max(from[i], to[i]) + r.radius < -half[i])
            return false;
    if ((to - from).length2() == 0) return false;  // a sphere: its centre was the end tested
    return segmentBoxDistance2(from, to, half) <= r2;
}

// Separating axes of two boxes (their faces and the cross products of their edges).
bool boxBox(const ScaledGeometry& a, const btTransform& poseA, const ScaledGeometry& b, const btTransform& poseB) {
    const btVector3 ha = halfOf(a), hb = halfOf(b);
    const btMatrix3x3& ra = poseA.getBasis();
    const btMatrix3x3& rb = poseB.getBasis();
    // b's axes in a's frame, and the centre offset in a's frame.
    btScalar r[3][3], absR[3][3];
    constexpr btScalar kParallel = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    const btVector3 offset = poseB.getOrigin() - poseA.getOrigin();
    const btScalar t[3] = {offset.dot(ra.getColumn(0)), offset.dot(ra.getColumn(1)), offset.dot(ra.getColumn(2))};
    for (int i = 0; i < 3; ++i) {
        const btScalar extent = ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::fabs(t[i]) > extent) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar extent = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > extent) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar extent =
                ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > extent) return false;
        }
    }
    return true;
}

}  // namespace

bool primitivesOverlap(const ScaledGeometry& a, const btTransform& poseA, const ScaledGeometry& b,
                       const btTransform& poseB) {
    const bool boxA = a.kind == Kind::Box, boxB = b.kind == Kind::Box;
    if (boxA && boxB) return boxBox(a, poseA, b, poseB);
    if (boxA) return roundedBox(rounded(b, poseB), a, poseA);
    if (boxB) return roundedBox(rounded(a, poseA), b, poseB);
    const Rounded ra = rounded(a, poseA), rb = rounded(b, poseB);
    const btScalar reach = ra.radius + rb.radius;
    return segmentDistance2(ra.from, ra.to, rb.from, rb.to) <= reach * reach;
}

}  // namespace vt
