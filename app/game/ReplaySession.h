#pragma once
// Plays a replay back: its level in an engine of its own, on scratch folders that are removed
// afterwards (the player's saves, preferences, services and replays are never touched), from the
// state the run started from, frame by frame with the recorded frame times, clock and input. The
// van's line is compared with the recorded one as it goes, and the outcome at the end: a replay
// that does not play back as it was recorded (another game version, another level, a file changed
// by hand) is told apart and stops where it went astray.
//
// While it lives it holds the process-wide state a run reads (the app folders, the clock, the
// safe area) and puts them back when it ends; the game that opened it stands still meanwhile.
#include "platform/ui/SafeArea.h"
#include "replay/Replay.h"
#include "replay/RunFollower.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vt {

class AudioOutput;
class Clock;
class Engine;
class Profiles;
class ScopedAppFolders;
class ScopedClock;

struct PlaybackOptions {
    std::string contentFolder;           // empty: the default content folder
    std::shared_ptr<AudioOutput> audio;  // what the run sounds through; null: silent
};

class ReplaySession {
public:
    enum class State { Playing, Matches, Differs };

    ReplaySession();
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Reads a replay file and sets its run up; false with the reason when it cannot be played.
    bool open(const std::string& path, const PlaybackOptions& options, std::string& error);
    bool start(Replay replay, const PlaybackOptions& options, std::string& error);

    // Plays the next recorded frame; once every frame is played (or playback went astray) the
    // state says how it went and nothing more is played.
    void step();
    State playToEnd();

    State state() const { return state_; }
    // Why it does not play back as recorded, as a sentence for the player.
    const std::string& problem() const { return problem_; }
    const Replay& replay() const { return replay_; }
    // The run as playback has it so far (at the end: how it ended).
    ReplayOutcome played() const;
    Engine& engine() { return *engine_; }
    std::size_t framesPlayed() const { return next_; }
    // Game time of the frames played so far, and the next frame's time (0 at the end).
    double secondsPlayed() const { return secondsPlayed_; }
    float nextFrameTime() const;

private:
    void fail(const std::string& what);
    void finish();

    Replay replay_;
    std::unique_ptr<ScopedAppFolders> folders_;
    std::unique_ptr<ScopedClock> clock_;
    std::unique_ptr<Engine> engine_;
    std::optional<RunFollower> follower_;
    std::shared_ptr<Profiles> savedProfile_;
    ScreenInsets savedSafeArea_;
    bool holdsState_ = false;
    std::size_t next_ = 0;
    std::size_t samplesChecked_ = 0;
    double secondsPlayed_ = 0;
    State state_ = State::Differs;
    std::string problem_;
};

}  // namespace vt
