// The replays folder keeps each level's best finished run and the last few runs, removes older
// ones, and skips (and reports) what it cannot read without losing it.
#include "platform/core/Log.h"
#include "replay/ReplayShelf.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace vt {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> replayOf(const std::string& scene, ReplayOutcome::End end, double time) {
    Replay r;
    r.start.gameVersion = "test";
    r.start.scene = scene;
    r.frames = {{0.02f, 0, {}}};
    r.outcome.end = end;
    r.outcome.time = time;
    r.outcome.frames = 1;
    return ReplayFile::encode(r);
}

void store(ReplayShelf& shelf, const std::string& scene, ReplayOutcome::End end, double time) {
    ReplayOutcome o;
    o.end = end;
    o.time = time;
    shelf.store(scene, o, replayOf(scene, end, time));
    shelf.waitForWrites();
    // Files written within one tick of the file system's clock keep their order by name.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

double bestTime(ReplayShelf& shelf, const std::string& scene) {
    auto best = shelf.best(scene);
    return best ? best->outcome.time : -1;
}

TEST(ReplayShelf, KeepsTheFastestFinishOfEachLevelAndTheLastRuns) {
    test::TempFolder folder;
    ReplayShelf shelf(folder.path() + "/replays");
    EXPECT_FALSE(shelf.best("Level2"));
    EXPECT_TRUE(shelf.lastStored().empty());

    store(shelf, "Level2", ReplayOutcome::End::Finished, 60);
    store(shelf, "Level2", ReplayOutcome::End::Crashed, 10);   // faster, but no finish
    store(shelf, "Level2", ReplayOutcome::End::Finished, 65);  // slower
    EXPECT_EQ(bestTime(shelf, "Level2"), 60);
    store(shelf, "Level2", ReplayOutcome::End::Finished, 58.5);
    EXPECT_EQ(bestTime(shelf, "Level2"), 58.5);
    store(shelf, "Level3", ReplayOutcome::End::Finished, 80);
    store(shelf, "Level3", ReplayOutcome::End::Left, 5);
    store(shelf, "Level3", ReplayOutcome::End::ShotDown, 30);
    EXPECT_EQ(bestTime(shelf, "Level3"), 80);

    // Seven runs went in: the five newest stay, beside one best per level.
    const auto names = filesIn(shelf.folder());
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const auto& n) { return n.rfind("run-", 0) == 0; }), 5);
    const auto listed = shelf.list();
    ASSERT_EQ(listed.size(), 7u);
    EXPECT_TRUE(listed[0].isBest);
    EXPECT_EQ(listed[0].replay->start.scene, "Level2");
    EXPECT_FALSE(listed[2].isBest);
    EXPECT_EQ(listed[2].replay->outcome.end, ReplayOutcome::End::ShotDown);  // the newest run first
    EXPECT_EQ(listed[2].path, shelf.lastStored());
    EXPECT_EQ(listed.back().replay->outcome.time, 65);  // the oldest kept: the two before it are gone
}

TEST(ReplayShelf, AnUnreadableBestIsReportedOnceThenMovedAsideByTheNextBest) {
    test::TempFolder folder;
    ReplayShelf shelf(folder.path() + "/replays");
    fs::create_directories(shelf.folder());
    std::ofstream(shelf.bestPath("Level4"), std::ios::binary) << "not a replay at all";
    std::ofstream(shelf.folder() + "/notes.txt") << "mine";
    {
        LogCapture log;
        EXPECT_FALSE(shelf.best("Level4"));
        EXPECT_FALSE(shelf.best("Level4"));
        EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "not a replay file"));
    }
    // A best run filed under another level's name is no best of this one.
    std::ofstream(shelf.bestPath("Level5"), std::ios::binary)
        .write(reinterpret_cast<const char*>(replayOf("Level6", ReplayOutcome::End::Finished, 1).data()),
               static_cast<std::streamsize>(replayOf("Level6", ReplayOutcome::End::Finished, 1).size()));
    EXPECT_FALSE(shelf.best("Level5"));

    LogCapture log;
    store(shelf, "Level4", ReplayOutcome::End::Finished, 70);
    EXPECT_EQ(bestTime(shelf, "Level4"), 70);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "moved aside"));
    std::ifstream aside(shelf.bestPath("Level4") + ".damaged");
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "not a replay at all");
    EXPECT_TRUE(fs::exists(shelf.folder() + "/notes.txt"));
}

}  // namespace
}  // namespace vt
