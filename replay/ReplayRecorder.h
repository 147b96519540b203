#pragma once
// Records every run of a level (a scene with a run record and a van) as a replay while it is
// played, and hands it to the replays shelf once the run is over: at the finish or the wreck, or
// when the scene is left or the game closes with the van still on the road.
//
// It is an engine service that watches the engine's frames and the input service from outside:
// at the scene's start it takes the state the run depends on (the preference store, the progress
// record, the clock, the input, the safe area, the engine's step), then every frame's time, the
// clock's step and the input calls made since the frame before. The game's clock reads one value
// per frame while a run is recorded (taken as the frame starts), so that the same value can be
// given again; input that the game's own hooks cause is not recorded, since playback causes it again.
#include "platform/core/Clock.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "replay/ReplayFile.h"
#include "replay/RunFollower.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class ReplayShelf;

class ReplayRecorder : public FrameObserver, public InputObserver, public std::enable_shared_from_this<ReplayRecorder> {
public:
    explicit ReplayRecorder(std::shared_ptr<ReplayShelf> shelf);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // A recorder for the engine, provided as its service and watching its frames and input.
    static std::shared_ptr<ReplayRecorder> attach(Engine& engine, std::shared_ptr<ReplayShelf> shelf);

    bool recording() const { return run_ != nullptr; }
    // Ends the run being recorded as left (the game closes) and keeps it.
    void finish();
    // The last replay this recorder made, as it went to the shelf (tests, --record).
    const std::vector<std::uint8_t>& lastReplay() const { return last_; }
    ReplayShelf* shelf() const { return shelf_.get(); }

    void frameStarting(Engine& engine, float dt) override;
    void frameEnded(Engine& engine, float dt) override;
    void sceneStarting(Engine& engine, Scene& scene) override;
    void sceneBegun(Engine& engine, Scene& scene) override;
    void inputEvent(const InputEvent& event) override;

    // The place of an object as replays name it; empty for an object of no live scene.
    static ObjectPath pathOf(const GameObject& object);
    // The object a path names in the scene; null when it names none.
    static GameObject* find(const Scene& scene, const ObjectPath& path);

private:
    // One value per frame, taken from the clock that was current when the run began.
    class FrameClock : public Clock {
    public:
        explicit FrameClock(std::shared_ptr<Clock> source) : source_(std::move(source)), value_(source_->now()) {}
        LocalDateTime now() const override { return value_; }
        void latch() { value_ = source_->now(); }
        const std::shared_ptr<Clock>& source() const { return source_; }

    private:
        std::shared_ptr<Clock> source_;
        LocalDateTime value_;
    };
    struct Run {
        Run(Scene& s, RunFollower f) : scene(&s), follower(std::move(f)) {}
        Scene* scene;
        RunFollower follower;
        ReplayStart start;
        FrameStream frames;
        std::int64_t clock = 0;  // the clock's last value, in seconds
        std::shared_ptr<FrameClock> frameClock;
    };

    void begin(Engine& engine, Scene& scene, RunFollower follower);
    void end(bool left);
    void drop(const std::string& why);

    std::shared_ptr<ReplayShelf> shelf_;
    std::unique_ptr<Run> run_;
    std::vector<ReplayEvent> pending_;
    bool inside_ = false;  // within the scene's own work: input from there is the game's own
    std::vector<std::uint8_t> last_;
};

}  // namespace vt
