#pragma once
// A named axis in -1..1 driven by two pairs of keys and one game-pad stick axis. The keys'
// value ramps toward its target as players expect (and snaps through 0 when the direction
// reverses); the stick's value is taken as it is, past a small dead zone. The axis reads
// whichever of the two is further from 0.
#include <string>

namespace vt {

class VirtualAxis {
public:
    static constexpr float kRampPerSecond = 3.0f;
    static constexpr float kStickDeadZone = 0.15f;

    VirtualAxis(std::string name, std::string negative, std::string positive, std::string altNegative,
                std::string altPositive);

    const std::string& name() const { return name_; }
    bool usesKey(const std::string& key) const;

    // Where the keys push: -1, 0 or 1 (both directions held cancel out).
    void setKeyTarget(float target) { target_ = target; }
    float keyTarget() const { return target_; }
    void setStick(float value);

    // Moves the keys' value toward the target over dt seconds.
    void update(float dt);

    float value() const;
    // Without the ramp: the keys' target or the stick, whichever is further from 0.
    float rawValue() const;

    const std::string& negativeKey() const { return negative_; }
    const std::string& positiveKey() const { return positive_; }
    const std::string& altNegativeKey() const { return altNegative_; }
    const std::string& altPositiveKey() const { return altPositive_; }

private:
    std::string name_, negative_, positive_, altNegative_, altPositive_;
    float target_ = 0;
    float keys_ = 0;
    float stick_ = 0;
};

}  // namespace vt
