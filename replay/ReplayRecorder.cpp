/*
 * Turns a played run into replay bytes from frame, scene and input callbacks. sceneStarting opens
 * run_ through begin when RunFollower accepts the scene; input then gathers in pending_ until
 * frameStarting moves it, with the frame time and clock step, into the run's frames. frameEnded
 * asks the follower whether the run is over; end encodes it for the shelf, drop throws it away.
 * Input that arrives while inside_ is set is ignored. The run's FrameClock replaces the game's
 * clock until end, drop or the destructor restores it.
 */
#include "replay/ReplayRecorder.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/PauseRequest.h"
#include "replay/ContentId.h"
#include "replay/ReplayShelf.h"
#include "storage/SaveSystem.h"

namespace vt {

namespace {
// Counts only earlier siblings of the same name, so among children Wheel, Door, Wheel the last one
// gets index 1, not 2.
template <class List>
std::uint32_t sameNamedBefore(const List& siblings, const GameObject& object) {
    std::uint32_t index = 0;
    for (const GameObject* o : siblings) {
        if (o == &object) break;
        if (o->name() == object.name()) ++index;
    }
    return index;
}
}  // namespace

ReplayRecorder::ReplayRecorder(std::shared_ptr<ReplayShelf> shelf) : shelf_(std::move(shelf)) {}

ReplayRecorder::~ReplayRecorder() {
    // The game's clock goes back to the one the run took its values from.
    if (run_ && run_->frameClock && Clock::current() == run_->frameClock) Clock::setCurrent(run_->frameClock->source());
}

std::shared_ptr<ReplayRecorder> ReplayRecorder::attach(Engine& engine, std::shared_ptr<ReplayShelf> shelf) {
    auto recorder = std::make_shared<ReplayRecorder>(std::move(shelf));
    engine.provide(recorder);
    engine.addFrameObserver(recorder);
    if (Input* input = engine.service<Input>()) input->setObserver(recorder);
    return recorder;
}

// ---- object paths ----

ObjectPath ReplayRecorder::pathOf(const GameObject& object) {
    ObjectPath path;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const std::uint32_t index =
            o->parent() ? sameNamedBefore(o->parent()->children(), *o) : sameNamedBefore(o->scene().roots(), *o);
        path.steps.insert(path.steps.begin(), ObjectPath::Step{o->name(), index});
    }
    return path;
}

GameObject* ReplayRecorder::find(const Scene& scene, const ObjectPath& path) {
    GameObject* at = nullptr;
    for (const auto& step : path.steps) {
        const std::vector<GameObject*> candidates = at ? at->children() : scene.roots();
        GameObject* next = nullptr;
        std::uint32_t seen = 0;
        for (GameObject* o : candidates) {
            if (o->name() != step.name) continue;
            // Undoes sameNamedBefore: seen counts the matches passed so far, so index 1 skips the
            // first match and takes the second.
            if (seen++ == step.index) {
                next = o;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

// ---- the run ----

void ReplayRecorder::sceneStarting(Engine& engine, Scene& scene) {
    // The old run has to end before begin, since end puts the source clock back; otherwise the new
    // FrameClock would wrap the old one.
    if (run_) end(true);  // replaced without a frame that saw the load coming
    pending_.clear();
    inside_ = true;
    if (auto follower = RunFollower::of(scene)) begin(engine, scene, std::move(*follower));
}

void ReplayRecorder::sceneBegun(Engine&, Scene&) { inside_ = false; }

void ReplayRecorder::begin(Engine& engine, Scene& scene, RunFollower follower) {
    auto run = std::make_unique<Run>(scene, std::move(follower));
    ReplayStart& s = run->start;
    s.gameVersion = VANTREK_VERSION;
    s.scene = scene.name();
    s.buildIndex = scene.buildIndex();
    s.contentId = levelContentId(engine, scene.buildIndex());
    s.fixedStep = engine.settings().fixedStep;
    s.maxStepsPerFrame = engine.settings().maxStepsPerFrame;
    if (SaveSystem::hasProgress())
        if (auto record = SaveSystem::LoadPlayer()) {
            s.hasProgress = true;
            s.level = record->Level;
            s.yellowFlag = record->yellowFlag;
        }
    // From here on the game's clock gives one value per frame, so that the run can be given it again.
    std::shared_ptr<Clock> source = Clock::current();
    run->frameClock = std::make_shared<FrameClock>(source);
    Clock::setCurrent(run->frameClock);
    // This is the value the FrameClock took when it was made, so the first frame's step counts
    // from exactly the clock the start holds.
    const LocalDateTime now = run->frameClock->now();
    s.clockSeconds = run->clock = now.toSeconds();
    s.recordedAt = now.iso();
    if (const PreferenceStore* prefs = engine.service<PreferenceStore>()) s.preferences = prefs->entries();
    if (const Input* input = engine.service<Input>()) s.input = input->state();
    s.safeArea = SafeArea::get();
    s.pauseReleasesInput = engine.service<PauseRequest>() != nullptr;
    run_ = std::move(run);
}

void ReplayRecorder::inputEvent(const InputEvent& event) {
    if (inside_ || !run_) return;
    ReplayEvent e;
    e.input = event;
    e.input.widget = nullptr;
    if (event.kind == InputEvent::Kind::PressWidget) {
        // One press that cannot be named costs the whole run, since a replay without it could play
        // differently.
        if (!event.widget || &event.widget->scene() != run_->scene)
            return drop("a press on an object of no running scene");
        e.widgetPath = pathOf(*event.widget);
    }
    pending_.push_back(std::move(e));
}

void ReplayRecorder::frameStarting(Engine&, float dt) {
    if (!run_) {
        pending_.clear();
        return;
    }
    Run& run = *run_;
    // The clock moves on before it is read, so the recorded step matches what the game sees this
    // frame: 100 s before and 101 s now give a step of 1.
    run.frameClock->latch();
    const std::int64_t clock = run.frameClock->now().toSeconds();
    ReplayFrame frame;
    frame.dt = dt;
    frame.clockStep = clock - run.clock;
    run.clock = clock;
    frame.events = std::move(pending_);
    pending_.clear();
    run.frames.add(frame);
    inside_ = true;
    // The limit is 1048576 - 65536 = 983040 bytes, which leaves 64 KiB for the other sections.
    // drop frees what the local reference names, so nothing may use it afterwards.
    if (run.frames.size() > ReplayFile::kMaxBytes - std::size_t{64} * 1024)
        drop("the run is too long to keep (" + std::to_string(run.frames.count()) + " frames)");
}

void ReplayRecorder::frameEnded(Engine& engine, float) {
    inside_ = false;
    if (!run_) return;
    // Only pointers are compared here, as the run's scene may be gone by now; the follower reads
    // it after this check.
    if (engine.activeScene() != run_->scene) return end(true);
    run_->follower.follow(*run_->scene);
    // Asked before the pending load, so that a finish which loads another scene in the same frame
    // is not marked as left.
    if (run_->follower.over()) return end(false);
    if (engine.loadPending() || engine.quitRequested()) end(true);
}

void ReplayRecorder::end(bool left) {
    std::unique_ptr<Run> run = std::move(run_);
    if (run->frameClock && Clock::current() == run->frameClock) Clock::setCurrent(run->frameClock->source());
    // A run left before the van set off is not worth keeping.
    if (!run->follower.setOff() || run->frames.count() == 0) return;
    ReplayOutcome o = run->follower.outcome(run->frames.count());
    if (left) o.end = ReplayOutcome::End::Left;
    last_ = ReplayFile::encode(run->start, run->frames, run->follower.track(), o);
    if (shelf_) shelf_->store(run->start.scene, o, last_);
}

void ReplayRecorder::drop(const std::string& why) {
    if (!run_) return;
    Log::info("This run's replay is not kept: " + why);
    if (run_->frameClock && Clock::current() == run_->frameClock) Clock::setCurrent(run_->frameClock->source());
    run_.reset();
    pending_.clear();
}

void ReplayRecorder::finish() {
    if (run_) end(true);
}

}  // namespace vt
