// Runs of a level on the real content, recorded as they are played (the autopilot at the wheel)
// and played back from their replays: the same run, to the frame, at a steady and at an uneven
// frame rate; a replay changed by hand says so; playback never touches the player's saves.
#include "app/game/GameSetup.h"
#include "app/game/ReplaySession.h"
#include "app/game/StartScene.h"
#include "app/sim/Autopilot.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/store/AppFolders.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayShelf.h"
#include "storage/PreferenceKeys.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace vt {
namespace {

namespace fs = std::filesystem;

// One run of Level 2 with the autopilot, in fresh folders, as the game records it.
struct RecordedRun {
    // Decoded from the bytes below rather than taken from the recorder, so the tests play what has
    // been through the file format.
    Replay replay;
    std::vector<std::uint8_t> bytes;
};

// Plays the level until the recorder stops and returns what it recorded; frameTime gives the
// seconds of the frame with that index. The folders are declared first so that they outlive the
// engine and everything else that may write into them.
RecordedRun record(const std::function<float(long long)>& frameTime) {
    ScopedAppFolders folders;
    RecordedRun out;
    Engine engine;
    provideServices(engine);
    std::vector<LoadError> errors;
    EXPECT_TRUE(loadContent(engine, VANTREK_CONTENT, errors));
    // Saved before the scene starts, so that the run begins with this progress; the playback test
    // looks for its level 4 in the replay's start.
    SaveSystem::SavePlayer(PlayerData(4, 80));
    PreferenceStore& prefs = *engine.service<PreferenceStore>();
    prefs.setInt(PreferenceKeys::NextLevelLaunched, 2);  // flag layout 3
    prefs.setInt(PreferenceKeys::NewLevelLaunched, 2);   // security group 2
    EXPECT_TRUE(startScene(engine, "Level2", VANTREK_CONTENT));
    auto* recorder = engine.service<ReplayRecorder>();
    EXPECT_TRUE(recorder && recorder->recording());
    Autopilot autopilot;
    // The recorder stopping is what ends the loop; 20000 frames, about 333 s at 60 a second, is a
    // cap for a run that never finishes. The autopilot acts before each frame, so its input is
    // there for that frame to use.
    for (long long f = 0; f < 20000 && recorder->recording(); ++f) {
        autopilot.drive(engine);
        engine.frame(frameTime(f));
    }
    EXPECT_FALSE(recorder->recording()) << "the run did not end";
    out.bytes = recorder->lastReplay();
    std::string error;
    EXPECT_TRUE(ReplayFile::decode(out.bytes, out.replay, error)) << error;
    // Both waits must come before the return, which takes the temporary folders away while a write
    // could still be under way.
    engine.service<ReplayShelf>()->waitForWrites();
    SaveSystem::waitForSaves();
    return out;
}

// A frame rate that wanders as a real window's does, with a hitch long enough to drop time.
float unevenFrame(long long f) {
    // f * 7 falls out of the remainder by 7, so the index is (f / 13) % 7: each time is held for
    // 13 frames and the pattern repeats after 91. Frames 13 to 25, for instance, all take 0.0171
    // s.
    static const float pattern[] = {1.0f / 60, 0.0171f, 0.0158f, 1.0f / 30, 0.0102f, 0.0225f, 1.0f / 144};
    if (f == 400) return 0.3f;
    return pattern[(f * 7 + f / 13) % 7];
}

const RecordedRun& steady() {
    // Recorded on first use and shared by the tests after that, since a whole run is slow. It is
    // const, so a test that wants to alter the replay takes a copy.
    static const RecordedRun run = record([](long long) { return 1.0f / 60; });
    return run;
}

const RecordedRun& uneven() {
    static const RecordedRun run = record(unevenFrame);
    return run;
}

TEST(Playback, ARunPlaysBackToItsOutcomeAtASteadyAndAnUnevenFrameRate) {
    for (const RecordedRun* run : {&steady(), &uneven()}) {
        const Replay& r = run->replay;
        EXPECT_EQ(r.start.scene, "Level2");
        EXPECT_NE(r.outcome.end, ReplayOutcome::End::Left);
        EXPECT_GT(r.outcome.time, 20);
        EXPECT_GT(r.track.samples.size(), 100u);
        EXPECT_TRUE(r.start.hasProgress);
        EXPECT_EQ(r.start.level, 4);

        ReplaySession session;
        std::string error;
        ASSERT_TRUE(session.start(r, {VANTREK_CONTENT, nullptr}, error)) << error;
        EXPECT_EQ(session.playToEnd(), ReplaySession::State::Matches) << session.problem();
        std::string what;
        // Compares the outcomes field for field on its own, beside the session's verdict, and
        // names the difference in what.
        EXPECT_TRUE(session.played().sameAs(r.outcome, &what)) << what;
        // Every recorded frame is used and none is left over, so the run ended on the same frame.
        EXPECT_EQ(session.framesPlayed(), r.frames.size());
    }
    // The two runs went differently: the frame times are part of what a run is.
    EXPECT_NE(steady().replay.frames.size(), uneven().replay.frames.size());
}

TEST(Playback, AReplayChangedByHandSaysSoWhereItGoesAstray) {
    struct Case {
        const char* what;
        std::function<void(Replay&)> change;
        // A piece of the message the session must give, so each change has to be reported for its
        // own reason and not merely noticed.
        const char* problem;
    };
    // The first change touches the expected outcome alone, so the run itself goes as before and
    // differs at its end; the next two alter the input and so the run. The last needs a real
    // difference too, as the version is looked for in the message about one.
    const Case cases[] = {
        {"a recorded time", [](Replay& r) { r.outcome.time += 0.01; }, "its time differs (recorded"},
        {"a steering press taken out",
         [](Replay& r) {
             // Empties the first frame with input from the middle on, when the van is well under
             // way and a missing press shows in its path.
             for (std::size_t i = r.frames.size() / 2; i < r.frames.size(); ++i)
                 if (!r.frames[i].events.empty()) {
                     r.frames[i].events.clear();
                     break;
                 }
         },
         "the van leaves the recorded line"},
        {"a press of a widget that is not there",
         [](Replay& r) {
             for (auto& f : r.frames)
                 for (auto& e : f.events)
                     if (e.input.kind == InputEvent::Kind::PressWidget) {
                         // Renames the last step alone, so the way to the widget still holds and
                         // the widget itself is what is missing. The return leaves both loops
                         // after one press.
                         e.widgetPath.steps.back().name = "NoSuchButton";
                         return;
                     }
         },
         "finds nothing to press"},
        {"another game version",
         [](Replay& r) {
             r.outcome.flags += 1;
             r.start.gameVersion = "0.0.1";
         },
         "recorded by version 0.0.1"},
    };
    for (const Case& c : cases) {
        Replay changed = steady().replay;
        c.change(changed);
        ReplaySession session;
        std::string error;
        // A changed replay is still accepted here; what is wrong with it comes out in the playing.
        ASSERT_TRUE(session.start(changed, {VANTREK_CONTENT, nullptr}, error)) << error;
        EXPECT_EQ(session.playToEnd(), ReplaySession::State::Differs) << c.what;
        EXPECT_NE(session.problem().find("does not play back as it was recorded"), std::string::npos) << c.what;
        EXPECT_NE(session.problem().find(c.problem), std::string::npos) << c.what << ": " << session.problem();
    }
}

// Maps each file's full path to its bytes, below the folder at any depth, so comparing two maps
// shows a file added, removed or changed.
std::map<std::string, std::string> contentsOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) {
            // Binary, so that no platform translates line ends and hides or invents a difference.
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return files;
}

TEST(Playback, NeverTouchesThePlayersOwnFiles) {
    ScopedAppFolders player;
    SaveSystem::SavePlayer(PlayerData(9, 3));
    SaveSystem::waitForSaves();
    { PreferenceStore(PreferenceStore::defaultPath()).setInt(PreferenceKeys::NextLevelLaunched, 1); }
    const std::string data = AppFolders::current().dataPath();
    // Taken once the save has been waited for and the preference store above has gone out of its
    // block, so no write of this test's own can land after it.
    const auto before = contentsOf(data);
    {
        ReplaySession session;
        std::string error;
        // When this test runs by itself the steady run is recorded at this point, in folders of
        // its own that are gone again before the session starts.
        ASSERT_TRUE(session.start(steady().replay, {VANTREK_CONTENT, nullptr}, error)) << error;
        // While the session lives, the current folders are others than the player's; leaving the
        // block destroys it and must bring the player's back.
        EXPECT_NE(AppFolders::current().dataPath(), data);
        EXPECT_EQ(session.playToEnd(), ReplaySession::State::Matches) << session.problem();
    }
    EXPECT_EQ(AppFolders::current().dataPath(), data);
    EXPECT_EQ(contentsOf(data), before);
    // Read through the save system as well, which would show a cached copy left over from the
    // playback's level 4.
    EXPECT_EQ(SaveSystem::LoadPlayer()->Level, 9);
}

TEST(Playback, OnlyALevelIsPlayed) {
    Replay menu = steady().replay;
    // Everything else stays a valid recording, so the scene is the sole ground for refusing it,
    // and that before anything is played.
    menu.start.scene = "Menu";
    menu.start.buildIndex = 0;
    ReplaySession session;
    std::string error;
    EXPECT_FALSE(session.start(menu, {VANTREK_CONTENT, nullptr}, error));
    EXPECT_NE(error.find("not a level"), std::string::npos) << error;
    Replay lost = steady().replay;
    // Named like a level but not in the content, which needs a reason different from the menu's.
    lost.start.scene = "Level99";
    lost.start.buildIndex = 99;
    ReplaySession other;
    EXPECT_FALSE(other.start(lost, {VANTREK_CONTENT, nullptr}, error));
    EXPECT_NE(error.find("Level99 is not in this game"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt
