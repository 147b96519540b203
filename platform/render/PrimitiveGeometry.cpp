/*
 * Builds the primitive shapes as vertex and triangle lists. Each shape is put together from
 * surface pieces (faces, sphere bands, discs, sides) that add their own vertices through one
 * builder, so pieces share no vertices and the edge between a side and a flat cap stays sharp. The
 * builder settles a triangle's winding from its vertex normals, so the pieces may list corners in
 * either direction.
 */
#include "platform/render/PrimitiveGeometry.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

constexpr float kPi = 3.14159265358979323846f;

class Builder {
public:
    explicit Builder(PrimitiveGeometry& g) : g_(g) {}

    std::uint32_t vertex(float x, float y, float z, float nx, float ny, float nz) {
        const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (len > 0) {
            nx /= len;
            ny /= len;
            nz /= len;
        }
        g_.vertices.push_back({{x, y, z}, {nx, ny, nz}});
        return static_cast<std::uint32_t>(g_.vertices.size() - 1);
    }
    // Any winding: the triangle is turned to face along its vertices' normals.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& A = g_.vertices[a];
        const auto& B = g_.vertices[b];
        const auto& C = g_.vertices[c];
        float e1[3], e2[3], n[3];
        for (int i = 0; i < 3; ++i) {
            e1[i] = B.position[i] - A.position[i];
            e2[i] = C.position[i] - A.position[i];
            n[i] = A.normal[i] + B.normal[i] + C.normal[i];
        }
        // The cross product of two edges is perpendicular to the triangle, and its length is twice
        // the area.
        const float cx = e1[1] * e2[2] - e1[2] * e2[1];
        const float cy = e1[2] * e2[0] - e1[0] * e2[2];
        const float cz = e1[0] * e2[1] - e1[1] * e2[0];
        // The squared length is compared, so triangles with an area under about 5e-8 are dropped.
        if (cx * cx + cy * cy + cz * cz < 1e-14f) return;  // the collapsed triangles at a pole
        // Swapping two corners turns the triangle over. For the plane's first triangle the cross
        // product is (0, -1, 0) against upward normals, so it is stored as v0, v2, v1.
        if (cx * n[0] + cy * n[1] + cz * n[2] < 0) std::swap(b, c);
        g_.indices.insert(g_.indices.end(), {a, b, c});
    }
    // The corners must run in order round the edge, since the split is along a to c.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

private:
    PrimitiveGeometry& g_;
};

void box(Builder& b) {
    // One face per axis direction, with its own vertices for flat shading.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            std::uint32_t v[4];
            // The two axes across the face: for x (0) they are y (1) and z (2).
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (int k = 0; k < 4; ++k) {
                float p[3], n[3] = {0, 0, 0};
                p[axis] = 0.5f * sign;
                p[u] = corners[k][0];
                p[w] = corners[k][1];
                n[axis] = sign;
                v[k] = b.vertex(p[0], p[1], p[2], n[0], n[1], n[2]);
            }
            b.quad(v[0], v[1], v[2], v[3]);
        }
    }
}

// A ring of latitude bands of a sphere of radius r whose centre is lifted by `lift` (capsule ends).
void sphereBands(Builder& b, int segments, int rings, float r, float fromLat, float toLat, float lift) {
    std::vector<std::uint32_t> prev, cur;
    for (int i = 0; i <= rings; ++i) {
        const float lat = fromLat + (toLat - fromLat) * static_cast<float>(i) / static_cast<float>(rings);
        cur.clear();
        // The last column repeats the first one's place after a full turn, so the joining loop
        // needs no wrap-around: 12 segments make 13 vertices a row.
        for (int s = 0; s <= segments; ++s) {
            const float lon = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float nx = std::cos(lat) * std::cos(lon), ny = std::sin(lat), nz = std::cos(lat) * std::sin(lon);
            cur.push_back(b.vertex(r * nx, r * ny + lift, r * nz, nx, ny, nz));
        }
        if (i > 0)
            for (int s = 0; s < segments; ++s) b.quad(prev[s], prev[s + 1], cur[s + 1], cur[s]);
        prev = cur;
    }
}

// `ny` is 1 or -1 and chooses the side the disc faces.
void disc(Builder& b, int segments, float r, float y, float ny) {
    const std::uint32_t c = b.vertex(0, y, 0, 0, ny, 0);
    std::vector<std::uint32_t> rim;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        rim.push_back(b.vertex(r * std::cos(a), y, r * std::sin(a), 0, ny, 0));
    }
    for (int s = 0; s < segments; ++s) b.triangle(c, rim[s], rim[s + 1]);
}

// The side of a cylinder or cone between two heights and radii, with normals that slant for a cone.
void side(Builder& b, int segments, float r0, float y0, float r1, float y1) {
    // For the cone, 0.5 / 1 gives normals of (cos, 0.5, sin) before normalising; equal radii give
    // 0, straight outward. The two heights must differ.
    const float slope = (r0 - r1) / (y1 - y0);  // normal's y per unit of outward radius
    std::vector<std::uint32_t> lo, hi;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float cx = std::cos(a), cz = std::sin(a);
        lo.push_back(b.vertex(r0 * cx, y0, r0 * cz, cx, slope, cz));
        hi.push_back(b.vertex(r1 * cx, y1, r1 * cz, cx, slope, cz));
    }
    for (int s = 0; s < segments; ++s) {
        // At a cone's tip the upper vertices share one place but keep their own normals, and one
        // triangle per segment is enough because the quad's other half has no area.
        if (r1 > 0) b.quad(lo[s], lo[s + 1], hi[s + 1], hi[s]);
        else b.triangle(lo[s], lo[s + 1], hi[s]);
    }
}

}  // namespace

PrimitiveGeometry PrimitiveGeometry::build(MeshShape shape, int segments) {
    // Fewer than 3 segments enclose nothing. A request for 16 gives 8 rings; a request for 1 gives
    // 3 segments and 2 rings.
    segments = std::max(segments, 3);
    const int rings = std::max(segments / 2, 2);
    PrimitiveGeometry g;
    Builder b(g);
    switch (shape) {
        case MeshShape::Box: box(b); break;
        case MeshShape::Sphere: sphereBands(b, segments, rings, 0.5f, -kPi / 2, kPi / 2, 0); break;
        case MeshShape::Cylinder:
            side(b, segments, 0.5f, -1, 0.5f, 1);
            disc(b, segments, 0.5f, 1, 1);
            disc(b, segments, 0.5f, -1, -1);
            break;
        case MeshShape::Capsule:
            // The straight part spans -0.5 to 0.5 and each cap adds its radius of 0.5, for a
            // height of 2. Side and caps have the same horizontal normals where they meet, so the
            // shading runs on smoothly.
            side(b, segments, 0.5f, -0.5f, 0.5f, 0.5f);
            sphereBands(b, segments, rings / 2 + 1, 0.5f, 0, kPi / 2, 0.5f);
            sphereBands(b, segments, rings / 2 + 1, 0.5f, -kPi / 2, 0, -0.5f);
            break;
        case MeshShape::Cone:
            side(b, segments, 0.5f, -0.5f, 0, 0.5f);
            disc(b, segments, 0.5f, -0.5f, -1);
            break;
        case MeshShape::Plane: {
            const auto v0 = b.vertex(-0.5f, 0, -0.5f, 0, 1, 0), v1 = b.vertex(0.5f, 0, -0.5f, 0, 1, 0);
            const auto v2 = b.vertex(0.5f, 0, 0.5f, 0, 1, 0), v3 = b.vertex(-0.5f, 0, 0.5f, 0, 1, 0);
            b.quad(v0, v1, v2, v3);
            break;
        }
    }
    return g;
}

}  // namespace vt
