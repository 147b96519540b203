#pragma once
// Countdowns run down by frame or step times summed in single precision, and such sums drift: four
// seconds of 0.02 s steps leave a few millionths of a second over, which would cost a whole extra
// step. A countdown therefore counts as run out once at most a hair of time is left, far below
// any step length.
namespace vt {

inline constexpr float kCountdownSlack = 1e-4f;

inline bool countdownOver(float timeLeft) { return timeLeft <= kCountdownSlack; }

}  // namespace vt
