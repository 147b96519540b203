/*
 * Rebuilds the start of a recorded run in a separate engine and drives it with the recorded
 * frames. start swaps the process-wide state, fills the engine and adopts the level; step then
 * applies one frame's input, moves the clock, runs the engine and compares the van's newest point.
 * The last frame leads to finish, which compares the outcome, and a mismatch anywhere goes through
 * fail. `state_` governs it all: it is Differs until start succeeds, so step does nothing before
 * that.
 */
#include "app/game/ReplaySession.h"

#include "app/game/GameSetup.h"
#include "app/game/StartScene.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/capture/HeadlessScreenCapture.h"
#include "platform/core/Clock.h"
#include "platform/core/Culture.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/services/LocalServices.h"
#include "platform/store/LocalServicesStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "platform/ui/PauseRequest.h"
#include "replay/ContentId.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "settings/Settings.h"
#include "storage/SaveSystem.h"

#include <cstdio>

namespace vt {

namespace {
// The window's pause lets go of every key and the stick; a replay made there does the same.
struct PlaybackPause : PauseRequest {
    explicit PlaybackPause(Input& i) : input(i) {}
    void requestPause() override {
        input.releaseAllKeys();
        input.setStick(0, 0);
    }
    // Held by reference, not owned: the Input must stay alive as long as this can be asked to
    // pause.
    Input& input;
};

std::string seconds(double s) {
    char text[32];
    // 12.5 becomes "12.50 s"; snprintf cuts a longer text to the buffer instead of overrunning it.
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

// A sample of the line as "12.3 m, 45.6 m".
std::string place(const RunTrack::Sample& s) {
    char text[64];
    // Dividing by 1000.0 keeps the fraction: an x of 12345 and a z of 67800 read "x 12.345 m, z
    // 67.800 m".
    std::snprintf(text, sizeof text, "x %.3f m, z %.3f m", s.x / 1000.0, s.z / 1000.0);
    return text;
}
}  // namespace

ReplaySession::ReplaySession() = default;

ReplaySession::~ReplaySession() {
    // A session that did not get as far as taking the process-wide state has nothing to put back.
    if (!holdsState_) return;
    // The run's scene ends first: what it saves goes to the scratch folder before that goes.
    engine_.reset();
    // Saves may still be queued for the writer thread, and they need the scratch folder to exist.
    SaveSystem::waitForSaves();
    clock_.reset();
    SafeArea::set(savedSafeArea_);
    Settings::profile = savedProfile_;
    folders_.reset();
}

bool ReplaySession::open(const std::string& path, const PlaybackOptions& options, std::string& error) {
    Replay replay;
    // A file that cannot be read leaves the session as it was, so another may still be opened.
    if (!ReplayFile::read(path, replay, error)) return false;
    return start(std::move(replay), options, error);
}

bool ReplaySession::start(Replay replay, const PlaybackOptions& options, std::string& error) {
    // A session takes one replay: the flag stays set even when a later step of start fails, until
    // the destructor has put the state back.
    if (holdsState_) {
        error = "a replay is already being played";
        return false;
    }
    replay_ = std::move(replay);
    // Refers to the member, because the parameter has just been moved from.
    const ReplayStart& s = replay_.start;
    // What the game that opened this has saved is on its disk before the folders change.
    SaveSystem::waitForSaves();
    // Set before the first change, so that the destructor undoes the changes after any of the
    // early returns below.
    holdsState_ = true;
    savedSafeArea_ = SafeArea::get();
    savedProfile_ = Settings::profile;
    folders_ = std::make_unique<ScopedAppFolders>("vantrek-replay");
    clock_ = std::make_unique<ScopedClock>(LocalDateTime::fromSeconds(s.clockSeconds));
    SafeArea::set(s.safeArea);

    EngineSettings settings;
    // The same step and the same limit of steps per frame are needed for a recorded frame time to
    // be split into physics steps as it was then.
    settings.fixedStep = s.fixedStep;
    settings.maxStepsPerFrame = s.maxStepsPerFrame;
    engine_ = std::make_unique<Engine>(settings);
    Engine& engine = *engine_;
    auto prefs = std::make_shared<PreferenceStore>(PreferenceStore::InMemory{});
    // The store starts empty and in memory, so the run sees the recorded preferences and not those
    // of the current player.
    for (const auto& e : s.preferences) prefs->set(e);
    engine.provide(prefs);
    auto input = std::make_shared<Input>(engine);
    engine.provide(input);
    engine.provide<ScreenCapture>(std::make_shared<HeadlessScreenCapture>());
    engine.provide<AudioOutput>(options.audio ? options.audio : std::make_shared<SilentAudioOutput>());
    // Services that keep nothing: a run played back posts no score and reports nothing.
    provideLocalServices(engine, gameServicesAccount(),
                         std::make_shared<LocalServicesStore>(LocalServicesStore::InMemory{}));
    if (s.pauseReleasesInput) engine.provide<PauseRequest>(std::make_shared<PlaybackPause>(*input));

    std::vector<LoadError> errors;
    const std::string content = options.contentFolder.empty() ? defaultContentFolder() : options.contentFolder;
    if (!loadContent(engine, content, errors)) {
        error = "the game's content cannot be loaded: " + (errors.empty() ? std::string("?") : errors.front().text());
        return false;
    }
    // Restored after loadContent has tuned this same Input, and before the level is built.
    input->restore(s.input);
    if (s.hasProgress) {
        PlayerData record;
        record.Level = s.level;
        record.yellowFlag = s.yellowFlag;
        SaveSystem::SavePlayer(record);
        // The record has to be on disk before the level is built, so that a scene reading it finds
        // the recorded progress.
        SaveSystem::waitForSaves();
    }

    int index = s.buildIndex;
    const auto& list = engine.buildList();
    // The recorded index counts only if that entry still bears the level's name. If a level
    // recorded at index 3 now stands at 4, the name finds it; the range tests come first to keep
    // the lookup inside the list.
    if (index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(index)].name != s.scene)
        index = engine.buildIndexOf(s.scene);
    if (index < 0) {
        error = "its level " + s.scene + " is not in this game";
        return false;
    }
    const BuildEntry& entry = list[static_cast<std::size_t>(index)];
    // Preset for an entry without a source, where no loader runs that could give a reason.
    std::string why = "it has no source";
    std::unique_ptr<Scene> scene = entry.source ? entry.source(engine, index, why) : nullptr;
    if (!scene) {
        error = "its level " + s.scene + " cannot be loaded: " + why;
        return false;
    }
    // Only a level is played: a menu's services would reach beyond this engine.
    follower_ = RunFollower::of(*scene);
    if (!follower_) {
        error = s.scene + " is not a level with a run to play";
        return false;
    }
    engine.adoptScene(std::move(scene));
    engine.releaseFreedMemory();
    // Reached only when all of the set-up has succeeded; an earlier return leaves the state at
    // Differs.
    state_ = State::Playing;
    // step reads a frame without checking for one, so an empty recording is judged at once. start
    // still returns true then, and the state tells the result.
    if (replay_.frames.empty()) finish();
    return true;
}

// Also 0 once playback has gone astray, even though recorded frames are left.
float ReplaySession::nextFrameTime() const {
    return state_ == State::Playing && next_ < replay_.frames.size() ? replay_.frames[next_].dt : 0.0f;
}

void ReplaySession::fail(const std::string& what) {
    state_ = State::Differs;
    const ReplayStart& s = replay_.start;
    std::string why;
    // One reason at most is named, and another game version takes precedence over a changed level.
    if (s.gameVersion != VANTREK_VERSION) why = "it was recorded by version " + s.gameVersion + " of the game";
    else if (engine_ && s.contentId != levelContentId(*engine_, engine_->activeSceneIndex()))
        why = s.scene + " has changed since it was recorded";
    problem_ = "This replay does not play back as it was recorded: " + what + (why.empty() ? "" : " (" + why + ")");
    Log::warning(problem_);
}

void ReplaySession::step() {
    if (state_ != State::Playing) return;
    // In range while the state is Playing: `next_` grows by one per step, and the step that
    // reaches the end leaves that state.
    const ReplayFrame& frame = replay_.frames[next_];
    Scene* scene = engine_->activeScene();
    Input* input = engine_->service<Input>();
    for (const ReplayEvent& e : frame.events) {
        // A copy, because the widget has to be filled in and the recording stays unchanged.
        InputEvent event = e.input;
        if (event.kind == InputEvent::Kind::PressWidget) {
            // The recording names a widget by its path, which is looked up in the scene as it
            // stands now.
            event.widget = scene ? ReplayRecorder::find(*scene, e.widgetPath) : nullptr;
            if (!event.widget) {
                fail("a recorded press finds nothing to press at frame " + std::to_string(next_ + 1));
                return;
            }
        }
        if (input) input->apply(event);
    }
    // The clock moves before the frame runs, so that the scene reads the recorded time during it.
    if (FixedClock* clock = clock_->fixed()) clock->advance(frame.clockStep);
    engine_->frame(frame.dt);
    ++next_;
    secondsPlayed_ += frame.dt;
    // Asked for again, since the frame may have replaced the scene fetched above.
    scene = engine_->activeScene();
    if (!scene || !follower_) return fail("its level did not stay on the screen");
    if (follower_->follow(*scene)) {
        const auto& played = follower_->track().samples;
        const auto& recorded = replay_.track.samples;
        const std::size_t i = played.size() - 1;
        // The size test guards the read after it and also catches a line longer than the recorded
        // one.
        if (i >= recorded.size() || played[i] != recorded[i]) {
            // Step 150 at a fixed step of 0.02 is reported as 3.00 s.
            const double at = played[i].step * static_cast<double>(replay_.start.fixedStep);
            return fail("the van leaves the recorded line " + seconds(at) + " after setting off (at " +
                        place(played[i]) + (i < recorded.size() ? ", recorded " + place(recorded[i]) : "") + ")");
        }
        samplesChecked_ = played.size();
    }
    const bool last = next_ == replay_.frames.size();
    // `next_` already counts this frame: with 500 recorded and 480 played, the run ends 20 frames
    // early.
    if (follower_->over() && !last)
        return fail("the run ends " + std::to_string(replay_.frames.size() - next_) + " frames early");
    if (last) finish();
}

void ReplaySession::finish() {
    const ReplayOutcome got = played();
    const ReplayOutcome& want = replay_.outcome;
    // Catches a line that matched point by point but stopped short of the recorded one, which step
    // cannot notice.
    if (follower_ && follower_->track().samples.size() != replay_.track.samples.size())
        return fail("the van's line has " + std::to_string(follower_->track().samples.size()) +
                    " points, the recording " + std::to_string(replay_.track.samples.size()));
    std::string what;
    // sameAs names the part that differs; three of those names get both values added to the
    // message.
    if (!got.sameAs(want, &what)) {
        std::string detail;
        if (what == "its time") detail = " (recorded " + seconds(want.time) + ", played " + seconds(got.time) + ")";
        if (what == "how it ended")
            detail = std::string(" (recorded: ") + endName(want.end) + ", played: " + endName(got.end) + ")";
        if (what == "its flags")
            detail = " (recorded " + std::to_string(want.flags) + ", played " + std::to_string(got.flags) + ")";
        return fail(what + " differs" + detail);
    }
    state_ = State::Matches;
}

ReplaySession::State ReplaySession::playToEnd() {
    while (state_ == State::Playing) step();
    return state_;
}

ReplayOutcome ReplaySession::played() const {
    if (!follower_) return {};
    ReplayOutcome o = follower_->outcome(static_cast<std::uint32_t>(next_));
    // A run that is not over counts as left, so a recording that stopped midway can still match.
    if (!follower_->over()) o.end = ReplayOutcome::End::Left;
    return o;
}

}  // namespace vt
