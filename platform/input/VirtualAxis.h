#pragma once
// A named axis driven by two pairs of keys and one game-pad stick axis. The keys' value ramps
// toward its target as players expect (and snaps through 0 when the direction reverses); the
// stick's value is taken as it is, past a small dead zone. The axis reads whichever of the two
// is further from 0, each scaled by its strength (1 unless the game's input tuning says more).
#include <string>

namespace vt {

// What a game tunes of an axis: how it feels under keys and stick.
struct AxisTuning {
    float keyRampPerSecond = 3.0f;  // how fast the keys' value moves toward its target
    float stickDeadZone = 0.15f;    // a stick nearer the middle than this reads 0
    float keyStrength = 1.0f;       // what a held key reads
    float stickStrength = 1.0f;     // what a stick pushed all the way reads
};

class VirtualAxis {
public:
    VirtualAxis(std::string name, std::string negative, std::string positive, std::string altNegative,
                std::string altPositive);

    const std::string& name() const { return name_; }
    bool usesKey(const std::string& key) const;

    // What moves between frames: the keys' target and ramped value, and the stick.
    struct State {
        float target = 0, keys = 0, stick = 0;
    };
    State state() const { return {target_, keys_, stick_}; }
    void restore(const State& s) {
        target_ = s.target;
        keys_ = s.keys;
        stick_ = s.stick;
    }

    void tune(const AxisTuning& tuning) { tuning_ = tuning; }
    const AxisTuning& tuning() const { return tuning_; }

    // Where the keys push: -1, 0 or 1 (both directions held cancel out).
    void setKeyTarget(float target) { target_ = target; }
    float keyTarget() const { return target_; }
    void setStick(float value);

    // Moves the keys' value toward the target over dt seconds.
    void update(float dt);

    float value() const;
    // Without the ramp: the keys' target or the stick, whichever is further from 0.
    float rawValue() const;
    // The most either keys or stick can read: what "all the way" is on this axis.
    float fullScale() const;

    const std::string& negativeKey() const { return negative_; }
    const std::string& positiveKey() const { return positive_; }
    const std::string& altNegativeKey() const { return altNegative_; }
    const std::string& altPositiveKey() const { return altPositive_; }

private:
    std::string name_, negative_, positive_, altNegative_, altPositive_;
    AxisTuning tuning_;
    float target_ = 0;
    float keys_ = 0;
    float stick_ = 0;
};

}  // namespace vt
