/*
 * Blends colours and converts them to and from hex text and JSON. Both readers build the result
 * aside and assign it only once the whole input is accepted, so a rejected colour leaves the
 * caller's value as it was. Hex text clamps on writing, while JSON arrays outside 0..1 are refused
 * on reading.
 */
#include "platform/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace vt {

namespace {
// NaN needs its own case because std::clamp would pass it through, and toHex() could not round it.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::lerp(Color from, Color to, float t) {
    t = clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool Color::fromHex(const std::string& text, Color& out) {
    std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() != 6 && digits.size() != 8) return false;
    // Alpha stays 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int hi = hexDigit(digits[i]), lo = hexDigit(digits[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, which gives about 0.502.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::toHex() const {
    auto byte = [](float v) { return static_cast<int>(std::lround(clamp01(v) * 255.0f)); };
    // Room for '#', eight digits and the terminating zero.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

bool FieldTraits<Color, void>::read(const nlohmann::json& j, Color& v, FieldContext&, std::string& err) {
    if (j.is_string()) {
        Color c;
        if (!Color::fromHex(j.get<std::string>(), c)) {
            err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        v = c;
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        err = "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"";
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            err = "expected colour channels as numbers from 0 to 1";
            return false;
        }
        const float c = j[i].get<float>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(c >= 0.0f && c <= 1.0f)) {
            err = "colour channel " + std::to_string(i) + " is outside 0..1";
            return false;
        }
        channels[i] = c;
    }
    v = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

nlohmann::json FieldTraits<Color, void>::write(Color v) { return {v.r, v.g, v.b, v.a}; }

}  // namespace vt
