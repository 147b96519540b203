/*
 * Gives the platform code a small vector value type with component-wise arithmetic, and converts
 * to and from glm where glm does the work. Operators return new values, apart from the compound
 * assignments, which change the vector in place.
 */
#pragma once
// Single-precision vectors in the game's world axes: +x right, +y up, +z forward (left-handed).
#include <glm/vec3.hpp>

#include <cmath>

namespace vt {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Does not check s: dividing by zero gives infinities or NaN. normalized() tests the length
    // first for this reason.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Exact comparison without a tolerance. Testing a normalized() result against zero() still
    // works, because short vectors come back as exactly zero. A vector holding NaN is unequal even
    // to itself.
    constexpr bool operator==(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(Vec3 o) const { return !(*this == o); }

    float length() const { return std::sqrt(lengthSquared()); }
    // Avoids the square root, so it is the cheaper choice for comparing lengths.
    float lengthSquared() const { return x * x + y * y + z * z; }
    // Unit vector; a vector of length 0.00001 or less gives the zero vector.
    Vec3 normalized() const {
        const float len = length();
        if (len <= 1e-5f) return zero();
        return *this / len;
    }

    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result: cross(up, forward) is right,
    // (1, 0, 0).
    static Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t);

    glm::vec3 toGlm() const { return {x, y, z}; }
    static Vec3 fromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace vt
