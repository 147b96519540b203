#include "platform/render/SightLine.h"

#include "platform/render/Mesh.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// Half the thickness a plane is given, in its own units: a line grazing it still counts.
constexpr float kPlaneHalfThickness = 0.01f;

// Narrows [t0, t1] to where the segment's coordinate a + t d lies between lo and hi; false when
// nothing is left.
bool clip(float a, float d, float lo, float hi, float& t0, float& t1) {
    if (d == 0) return a >= lo && a <= hi;
    float enter = (lo - a) / d, leave = (hi - a) / d;
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    return t0 <= t1;
}

// Whether A t^2 + B t + C is at most 0 somewhere in [t0, t1].
bool dipsToZero(float A, float B, float C, float t0, float t1) {
    const auto f = [&](float t) { return (A * t + B) * t + C; };
    float lowest = std::min(f(t0), f(t1));
    if (A > 0) {
        const float vertex = -B / (2 * A);
        if (vertex > t0 && vertex < t1) lowest = std::min(lowest, f(vertex));
    }
    return lowest <= 0;
}

// Whether the part [t0, t1] of the segment comes within `radius` of the shape's y axis.
bool nearAxis(Vec3 a, Vec3 d, float radius, float t0, float t1) {
    return dipsToZero(d.x * d.x + d.z * d.z, 2 * (a.x * d.x + a.z * d.z), a.x * a.x + a.z * a.z - radius * radius, t0,
                      t1);
}

Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// a / b by components; false where b has a zero (a shape flattened to nothing).
bool divided(Vec3 a, Vec3 b, Vec3& out) {
    if (b.x == 0 || b.y == 0 || b.z == 0) return false;
    out = {a.x / b.x, a.y / b.y, a.z / b.z};
    return true;
}

}  // namespace

bool SightLine::crossesShape(MeshShape shape, Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    float t0 = 0, t1 = 1;
    switch (shape) {
        case MeshShape::Box:
            return clip(a.x, d.x, -0.5f, 0.5f, t0, t1) && clip(a.y, d.y, -0.5f, 0.5f, t0, t1) &&
                   clip(a.z, d.z, -0.5f, 0.5f, t0, t1);
        case MeshShape::Plane:
            return clip(a.x, d.x, -0.5f, 0.5f, t0, t1) &&
                   clip(a.y, d.y, -kPlaneHalfThickness, kPlaneHalfThickness, t0, t1) &&
                   clip(a.z, d.z, -0.5f, 0.5f, t0, t1);
        case MeshShape::Sphere:
            return dipsToZero(Vec3::dot(d, d), 2 * Vec3::dot(a, d), Vec3::dot(a, a) - 0.25f, t0, t1);
        case MeshShape::Cylinder:
        case MeshShape::Capsule: return clip(a.y, d.y, -1, 1, t0, t1) && nearAxis(a, d, 0.5f, t0, t1);
        case MeshShape::Cone: {
            // Inside where twice the distance from the axis is at most the height left to the tip.
            if (!clip(a.y, d.y, -0.5f, 0.5f, t0, t1)) return false;
            const float k = 0.5f - a.y;
            return dipsToZero(4 * (d.x * d.x + d.z * d.z) - d.y * d.y, 8 * (a.x * d.x + a.z * d.z) + 2 * k * d.y,
                              4 * (a.x * a.x + a.z * a.z) - k * k, t0, t1);
        }
    }
    return false;
}

bool SightLine::crosses(const Mesh& mesh, Vec3 from, Vec3 to) {
    // Into the shape's own axes, undoing what drawing does: the object's pose and scale, then the
    // mesh's centre and size. The map is affine, so the segment stays a segment.
    const Transform& t = mesh.transform();
    const Quat back = t.rotation().inverse();
    const Vec3 position = t.position(), scale = t.lossyScale();
    Vec3 a, b;
    if (!divided(back * (from - position), scale, a) || !divided(back * (to - position), scale, b)) return false;
    if (!divided(a - mesh.center, mesh.size, a) || !divided(b - mesh.center, mesh.size, b)) return false;
    return crossesShape(mesh.shape, a, b);
}

float SightLine::bounds(const Mesh& mesh, Vec3& centre) {
    const Transform& t = mesh.transform();
    const Vec3 scale = t.lossyScale();
    centre = t.position() + t.rotation() * scaled(mesh.center, scale);
    const Vec3 extent = scaled(mesh.size, scale);
    return kMeshShapeRadius[static_cast<int>(mesh.shape)] *
           std::max({std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)});
}

float SightLine::distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 d = b - a;
    const float length2 = Vec3::dot(d, d);
    const float t = length2 > 0 ? std::clamp(Vec3::dot(p - a, d) / length2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + d * t)).length();
}

}  // namespace vt
