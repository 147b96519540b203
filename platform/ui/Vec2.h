/*
 * Provides the component-wise arithmetic that layout is built on, and the conversion of a pair to
 * and from a JSON array.
 */
#pragma once
// Two floats for interface layout: anchors, pivots, sizes and screen points.
// Scene files write it as [x, y].
#include "platform/scene/FieldTraits.h"

namespace vt {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Component-wise product.
    constexpr Vec2 scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    // Exact comparison without a tolerance: results that differ by rounding are unequal, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
};

template <>
struct FieldTraits<Vec2> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "Vec2"; }
    static bool read(const nlohmann::json& j, Vec2& v, FieldContext&, std::string& err) {
        if (!detail::expect(j.is_array() && j.size() == 2, err, "an array of 2 numbers")) return false;
        // Filled first and copied at the end, so [1, "a"] fails on its second element without
        // changing v.
        Vec2 out;
        if (!detail::readFloat(j[0], out.x, err) || !detail::readFloat(j[1], out.y, err)) return false;
        v = out;
        return true;
    }
    // Two plain numbers in braces make a JSON array, the form that read expects.
    static nlohmann::json write(Vec2 v) { return {v.x, v.y}; }
};

}  // namespace vt
