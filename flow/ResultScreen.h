#pragma once
// What the two result screens share: the menu scene's name and the score's whole part.
#include <cmath>
#include <limits>

namespace vt::flow {

inline constexpr const char* kMenuScene = "Menu";

// Toward zero: 2.9 -> 2, -2.5 -> -2. Out-of-range and NaN scores give 0 instead of undefined
// behaviour.
inline int truncatedScore(float score) {
    if (!(std::fabs(score) < 2147483648.0f)) return 0;
    return static_cast<int>(score);
}

}  // namespace vt::flow
