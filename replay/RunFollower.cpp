/*
 * Samples the van's position and health from a running scene and sums the run up as a
 * ReplayOutcome. A follower comes from of; follow is then called after each frame, keeps the
 * latest health and appends to the track. The outcome reads the run record when asked, and without
 * a record the fields taken from it keep their defaults.
 */
#include "replay/RunFollower.h"

#include "platform/scene/Scene.h"
#include "run/Player.h"
#include "run/RunStats.h"
#include "storage/SaveSystem.h"

#include <cmath>

namespace vt {

namespace {
// Rounds to the nearest millimetre, so 1.2346 m becomes 1235. The bounds keep the cast within
// std::int32_t.
std::int32_t millimetres(float metres) {
    const double mm = std::round(static_cast<double>(metres) * 1000.0);
    if (!(mm > -2e9)) return -2000000000;  // NaN and far below
    if (mm > 2e9) return 2000000000;
    return static_cast<std::int32_t>(mm);
}

ReplayOutcome::End endOf(RunStats::End end) {
    switch (end) {
        case RunStats::End::Finished: return ReplayOutcome::End::Finished;
        case RunStats::End::Crashed: return ReplayOutcome::End::Crashed;
        case RunStats::End::ShotDown: return ReplayOutcome::End::ShotDown;
        case RunStats::End::Running: break;
    }
    return ReplayOutcome::End::Left;
}
}  // namespace

RunFollower::RunFollower(RunStats& stats) : stats_(&stats) {}

std::optional<RunFollower> RunFollower::of(const Scene& scene) {
    RunStats* stats = RunStats::of(scene);
    if (!stats || !scene.find("Player")) return std::nullopt;
    return RunFollower(*stats);
}

bool RunFollower::over() const {
    const RunStats* stats = stats_.get();
    return stats && stats->end() != RunStats::End::Running;
}

bool RunFollower::setOff() const {
    const RunStats* stats = stats_.get();
    return stats && stats->begun();
}

bool RunFollower::follow(const Scene& scene) {
    const RunStats* stats = stats_.get();
    const Player* van = Player::findVan(scene);
    // Taken before the early return, so health is also followed before the set-off and on the
    // frame that ends the run.
    if (van) health_ = van->health.current;
    if (!stats || !stats->begun() || !van || stats->end() != RunStats::End::Running) return false;
    if (!setOffStep_) setOffStep_ = scene.stepCount();
    const std::uint64_t steps = scene.stepCount() - *setOffStep_;
    if (steps < nextSample_) return false;
    const Vec3 p = van->object().transform().position();
    track_.samples.push_back({static_cast<std::uint32_t>(steps), millimetres(p.x), millimetres(p.y), millimetres(p.z)});
    // The next sample falls on a multiple of the interval, so a late frame does not shift later
    // ones: at 10 steps per sample, one taken at step 23 makes the next due at 30.
    nextSample_ = static_cast<std::uint32_t>((steps / RunTrack::kStepsPerSample + 1) * RunTrack::kStepsPerSample);
    return true;
}

ReplayOutcome RunFollower::outcome(std::uint32_t frames) const {
    ReplayOutcome o;
    o.frames = frames;
    o.health = health_;
    if (const RunStats* stats = stats_.get()) {
        o.end = endOf(stats->end());
        o.cause = stats->cause();
        o.time = stats->elapsed();
        o.flags = stats->flags();
        o.distance = stats->distance();
    }
    if (SaveSystem::hasProgress())
        if (auto record = SaveSystem::LoadPlayer()) {
            o.hasProgress = true;
            o.level = record->Level;
            o.yellowFlag = record->yellowFlag;
        }
    return o;
}

}  // namespace vt
