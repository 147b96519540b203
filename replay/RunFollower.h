#pragma once
// Follows one run of a level frame by frame from the outside, the same way while it is recorded
// and while it is played back: the van's health as each frame leaves it, its line (a sample every
// RunTrack::kStepsPerSample physics steps once it set off, from the first frame that ends at or
// after the sample's step) and, from the run's record, how the run ended.
#include "platform/scene/Ref.h"
#include "replay/Replay.h"

#include <cstdint>
#include <optional>

namespace vt {

class RunStats;
class Scene;

class RunFollower {
public:
    // Null when the scene has no run record (it is no level).
    static std::optional<RunFollower> of(const Scene& scene);

    // After every frame; true when it added a sample to the line.
    bool follow(const Scene& scene);
    bool over() const;  // the run has ended (finished or wrecked)
    bool setOff() const;
    const RunTrack& track() const { return track_; }
    // How the run stands: as it ended, or left as it is (`frames` played).
    ReplayOutcome outcome(std::uint32_t frames) const;

private:
    explicit RunFollower(RunStats& stats);
    Ref<RunStats> stats_;
    std::optional<std::uint64_t> setOffStep_;
    std::uint32_t nextSample_ = 0;
    float health_ = 0;
    RunTrack track_;
};

}  // namespace vt
