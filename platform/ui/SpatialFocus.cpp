#include "platform/ui/SpatialFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {

namespace {

// A rect seen along a direction: `along` grows the way the focus moves, `across` at right angles.
struct Span {
    float alongMin, alongMax, acrossMin, acrossMax;
    float alongCenter() const { return (alongMin + alongMax) * 0.5f; }
    float acrossCenter() const { return (acrossMin + acrossMax) * 0.5f; }
};

Span spanOf(const Rect& r, FocusDirection d) {
    switch (d) {
        case FocusDirection::Down: return {r.y, r.y + r.height, r.x, r.x + r.width};
        case FocusDirection::Up: return {-(r.y + r.height), -r.y, r.x, r.x + r.width};
        case FocusDirection::Right: return {r.x, r.x + r.width, r.y, r.y + r.height};
        case FocusDirection::Left: return {-(r.x + r.width), -r.x, r.y, r.y + r.height};
    }
    return {};
}

// Centres closer than this along the direction count as side by side, not one beyond the other.
constexpr float kSameLine = 0.5f;

}  // namespace

int SpatialFocus::next(const std::vector<Rect>& rects, int from, FocusDirection direction) {
    const int n = static_cast<int>(rects.size());
    if (from < 0 || from >= n) return from;
    const Span here = spanOf(rects[static_cast<std::size_t>(from)], direction);
    int bestInLine = -1, bestOther = -1, farthestBehind = -1;
    float inLineScore = std::numeric_limits<float>::infinity();
    float otherScore = inLineScore;
    float behindScore = inLineScore;
    for (int i = 0; i < n; ++i) {
        if (i == from) continue;
        const Span s = spanOf(rects[static_cast<std::size_t>(i)], direction);
        const bool inLine = s.acrossMin < here.acrossMax && s.acrossMax > here.acrossMin;
        const float offset = std::fabs(s.acrossCenter() - here.acrossCenter());
        const float ahead = s.alongCenter() - here.alongCenter();
        if (ahead > kSameLine) {
            // The gap between the facing edges, and the sideways offset counting double.
            const float score = std::max(0.0f, s.alongMin - here.alongMax) + 2 * offset;
            if (inLine && score < inLineScore) {
                inLineScore = score;
                bestInLine = i;
            } else if (!inLine && score < otherScore) {
                otherScore = score;
                bestOther = i;
            }
        } else if (ahead < -kSameLine && inLine) {
            // The far end of the line for wrapping round: the farthest back, then the least offset.
            const float score = ahead + offset * 1e-3f;
            if (score < behindScore) {
                behindScore = score;
                farthestBehind = i;
            }
        }
    }
    if (bestInLine >= 0) return bestInLine;
    if (bestOther >= 0) return bestOther;
    return farthestBehind >= 0 ? farthestBehind : from;
}

}  // namespace vt
