#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.
// Scene files write it as [r, g, b], [r, g, b, a], "#rrggbb" or "#rrggbbaa".
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace vt {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Channel-wise blend; t is clamped to 0..1.
    static Color lerp(Color from, Color to, float t);

    // "#rrggbb" or "#rrggbbaa" (the '#' may be left out); false on anything else.
    static bool fromHex(const std::string& text, Color& out);
    // "#rrggbbaa", each channel clamped to 0..1 and rounded to the nearest of 256 steps.
    std::string toHex() const;

    constexpr bool operator==(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color o) const { return !(*this == o); }
};

// Scene-file support, declared here so that every user of Color has it; the general template
// lives in platform/scene/FieldTraits.h.
class FieldContext;
template <class T, class Enable>
struct FieldTraits;

template <>
struct FieldTraits<Color, void> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "Color"; }
    static bool read(const nlohmann::json& j, Color& v, FieldContext& ctx, std::string& err);
    static nlohmann::json write(Color v);
};

}  // namespace vt
