/*
 * Converts between screen pixels and canvas units through one factor, scale(). The other
 * conversions recompute it from the screen size they are given, so a round trip needs the same
 * size both ways. Points and rects also have y flipped, while sizes are only scaled.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/SafeArea.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {
// Keeps zero, negative and non-finite sizes away from the divisions and logarithms in scale().
bool usable(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && v.x > 0 && v.y > 0; }
}  // namespace

float Canvas::scale(Vec2 screenSize) const {
    if (!scaleWithScreen || !usable(screenSize) || !usable(referenceResolution)) return 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    // NaN is replaced first because clamp would pass it through.
    const float match = std::isnan(matchWidthOrHeight) ? 0.0f : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms keeps halving one side and doubling the other at the same scale.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // With a 1920x1080 reference, a 3840x1080 screen gives logarithms 1 and 0; a match of 0.5
    // yields 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::size(Vec2 screenSize) const {
    const float s = scale(screenSize);
    return {screenSize.x / s, screenSize.y / s};
}

Rect Canvas::rect(Vec2 screenSize) const {
    const Vec2 whole = size(screenSize);
    if (!useSafeArea) return {0, 0, whole.x, whole.y};
    const ScreenInsets in = SafeArea::get();
    const float s = scale(screenSize);
    const float left = in.left / s, right = in.right / s, top = in.top / s, bottom = in.bottom / s;
    // The origin uses the bottom inset because y points up here; insets larger than the canvas
    // give a zero size, not a negative one.
    return {left, bottom, std::max(0.0f, whole.x - left - right), std::max(0.0f, whole.y - top - bottom)};
}

Vec2 Canvas::toScreen(Vec2 p, Vec2 screenSize) const {
    const float s = scale(screenSize);
    return {p.x * s, screenSize.y - p.y * s};
}

Vec2 Canvas::toCanvas(Vec2 p, Vec2 screenSize) const {
    const float s = scale(screenSize);
    return {p.x / s, (screenSize.y - p.y) / s};
}

Rect Canvas::toScreen(const Rect& r, Vec2 screenSize) const {
    const float s = scale(screenSize);
    // The flip makes the upper edge the origin: at scale 1 on a 1080-high screen, y 100 with
    // height 50 lands at 930.
    const Vec2 topLeft = toScreen(Vec2{r.x, r.y + r.height}, screenSize);
    return {topLeft.x, topLeft.y, r.width * s, r.height * s};
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder)
        .field("scaleWithScreen", &Canvas::scaleWithScreen)
        .field("useSafeArea", &Canvas::useSafeArea)
        .field("navigable", &Canvas::navigable);
}

}  // namespace vt
