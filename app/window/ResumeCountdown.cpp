/*
 * Subtracts frame times from the seconds left, treating the last 0.0001 s as over.
 */
#include "app/window/ResumeCountdown.h"

#include <cmath>

namespace vt {

bool ResumeCountdown::advance(float dt) {
    if (!active()) return false;
    if (std::isfinite(dt) && dt > 0) left_ -= dt;
    if (left_ > 1e-4f) return false;
    left_ = 0;
    return true;
}

// With 2.00005 left it shows 2, not 3.
std::string ResumeCountdown::number() const {
    return active() ? std::to_string(static_cast<int>(std::ceil(left_ - 1e-4f))) : std::string();
}

}  // namespace vt
