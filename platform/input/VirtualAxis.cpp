/*
 * Keeps the key ramp and the stick apart and combines them only when the axis is read. update()
 * advances the ramp alone, while setStick() takes effect at once. Strengths apply at reading, so
 * new ones show immediately; a new dead zone counts from the next setStick().
 */
#include "platform/input/VirtualAxis.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {
// Lands exactly on the target instead of overshooting: with a step of 0.3, 0.9 toward 1 gives 1.
float moveToward(float from, float to, float maxDelta) {
    if (std::fabs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}
// On a tie the first argument wins, which is the keys' value in both callers.
float furtherFromZero(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

VirtualAxis::VirtualAxis(std::string name, std::string negative, std::string positive, std::string altNegative,
                         std::string altPositive)
    : name_(std::move(name)),
      negative_(std::move(negative)),
      positive_(std::move(positive)),
      altNegative_(std::move(altNegative)),
      altPositive_(std::move(altPositive)) {}

bool VirtualAxis::usesKey(const std::string& key) const {
    return key == negative_ || key == positive_ || key == altNegative_ || key == altPositive_;
}

void VirtualAxis::setStick(float value) {
    // Must precede the clamp, which would let NaN through.
    if (std::isnan(value)) value = 0;
    value = std::clamp(value, -1.0f, 1.0f);
    stick_ = std::fabs(value) < tuning_.stickDeadZone ? 0.0f : value;
}

void VirtualAxis::update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Reversing starts from 0 instead of ramping back through it.
    if (target_ != 0 && keys_ * target_ < 0) keys_ = 0;
    keys_ = moveToward(keys_, target_, tuning_.keyRampPerSecond * dt);
}

float VirtualAxis::value() const {
    return furtherFromZero(keys_ * tuning_.keyStrength, stick_ * tuning_.stickStrength);
}
float VirtualAxis::rawValue() const {
    return furtherFromZero(target_ * tuning_.keyStrength, stick_ * tuning_.stickStrength);
}
float VirtualAxis::fullScale() const { return std::max(tuning_.keyStrength, tuning_.stickStrength); }

}  // namespace vt
