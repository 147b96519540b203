// The game as a player lives in it, headless on the real content: the menu, a death and a
// retry, a finish and the next level, the menu from both result screens, and the reports in the
// outbox on their way to a collector.
#include "flow/FlagsController.h"
#include "flow/VictoryMenu.h"
#include "flow/WeaponsController.h"
#include "loop/GameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/services/CollectorUrl.h"
#include "platform/services/HttpCollector.h"
#include "platform/services/OutboxFile.h"
#include "platform/services/ReportLine.h"
#include "platform/store/PreferenceStore.h"
#include "services/LocalCollector.h"
#include "services/OutboxTestSupport.h"
#include "storage/PreferenceKeys.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Enter pressed and let go, as a keyboard or a game-pad's A does it.
const char* const kEnter = R"({"events": [{"at": 0.1, "key": "return", "down": true},
                                          {"at": 0.2, "key": "return", "down": false}]})";
const char* const kDownEnter = R"({"events": [{"at": 0.1, "key": "down", "down": true},
                                              {"at": 0.2, "key": "down", "down": false},
                                              {"at": 0.3, "key": "return", "down": true},
                                              {"at": 0.4, "key": "return", "down": false}]})";
const char* const kEscape = R"({"events": [{"at": 0.1, "key": "escape", "down": true},
                                           {"at": 0.2, "key": "escape", "down": false}]})";

int variant(GameLoop& g) { return g.engine.activeScene()->findOfType<FlagsController>()->NextLevel; }
int security(GameLoop& g) { return g.engine.activeScene()->findOfType<WeaponsController>()->NewLevel; }

TEST(GameLoop, MenuLevelsResultScreensAndBackToTheMenuByKeysAndTheAutopilot) {
    GameLoop g;
    PreferenceStore& prefs = *g.engine.service<PreferenceStore>();
    ASSERT_EQ(g.engine.activeSceneName(), "Menu");
    EXPECT_EQ(g.label("PlayButton"), "Play");

    // Play starts the level after the menu on a fresh install.
    g.play(kEnter);
    ASSERT_EQ(g.engine.activeSceneName(), "Level1");
    EXPECT_EQ(variant(g), 1);
    EXPECT_EQ(security(g), 1);

    // Left alone, the van waits for the countdown and drives into the first boulder in its lane;
    // the retry screen comes with its wreck.
    ASSERT_TRUE(g.runUntil([&] { return g.shown("RetryCanvas"); }, 40));
    EXPECT_FALSE(g.shown("Player"));
    g.play(kEnter);  // Retry is the first button
    ASSERT_TRUE(g.runUntil([&] { return g.scenes.size() == 3; }, 3));
    EXPECT_EQ(g.engine.activeSceneName(), "Level1");
    EXPECT_EQ(variant(g), 2) << "a retry shows the next flag layout";
    EXPECT_EQ(security(g), 2);  // the second run of the first security group

    // The autopilot takes it to the finish: the next level is recorded and the victory screen
    // replaces the run's screen two seconds later.
    ASSERT_TRUE(g.runUntil([&] { return g.shown("VictoryCanvas"); }, 150, true)) << "no finish";
    EXPECT_EQ(prefs.getInt(PreferenceKeys::SavedScene), 2);
    EXPECT_FALSE(g.shown("Canvas"));
    g.play(kEnter);  // Continue
    ASSERT_TRUE(g.runUntil([&] { return g.engine.activeSceneName() == "Level2"; }, 2));

    // A death in the second level, and the retry screen's menu button (Escape) goes at once.
    ASSERT_TRUE(g.runUntil([&] { return g.shown("RetryCanvas"); }, 60));
    g.play(kEscape);
    EXPECT_EQ(g.engine.activeSceneName(), "Menu");

    // Continue picks up at the level recorded by the last finish.
    EXPECT_EQ(g.label("PlayButton"), "Continue");
    g.play(kEnter);
    ASSERT_EQ(g.engine.activeSceneName(), "Level2");
    ASSERT_TRUE(g.runUntil([&] { return g.shown("VictoryCanvas"); }, 90, true)) << "no finish";
    g.play(kDownEnter);  // Menu, which waits its second
    EXPECT_EQ(g.engine.activeSceneName(), "Level2");
    ASSERT_TRUE(g.runUntil([&] { return g.engine.activeSceneName() == "Menu"; }, 1.1));

    EXPECT_EQ(g.scenes, (std::vector<std::string>{"Menu", "Level1", "Level1", "Level2", "Menu", "Level2", "Menu"}));
    const auto record = SaveSystem::LoadPlayer();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Level, 3);
    EXPECT_EQ(prefs.getInt(PreferenceKeys::SavedScene), 3);

    // The outbox of the data folder: each start reports the level from the progress record
    // (level 1 from the reward screen's first-run grant in the menu, 2 after the first finish),
    // leaving a result screen for the menu reports how the run ended; one session, in order.
    ASSERT_TRUE(g.analytics->flush());
    const OutboxFile outbox(g.analytics->path());
    std::vector<std::string> lines, reports;
    for (const OutboxFile::Entry& e : outbox.read().entries) {
        const auto report = parseReportLine(e.line);
        ASSERT_TRUE(report) << e.line;
        EXPECT_EQ((*report)["session"], g.analytics->sessionId());
        EXPECT_EQ((*report)["seq"], lines.size() + 1);
        lines.push_back(e.line);
        reports.push_back((*report)["event"].get<std::string>() + " " + (*report)["values"].dump());
    }
    EXPECT_EQ(reports, (std::vector<std::string>{R"(game_started ["1"])", R"(game_started ["1"])",
                                                 R"(game_started ["2"])", "game_finished [false,0.0,{}]",
                                                 R"(game_started ["2"])", "game_finished [true,0.0,{}]"}));

    // The next start with a collector set delivers them, as they stand, and empties the outbox.
    test::LocalCollector collector;
    {
        std::string error;
        const auto url = CollectorUrl::parse(collector.url(), error);
        ASSERT_TRUE(url) << error;
        OutboxSettings settings;
        settings.folder = g.folders.dataPath();
        OutboxAnalytics next(settings, std::make_unique<HttpCollector>(*url));
        ASSERT_TRUE(test::eventually([&] { return next.delivery()->delivered() == lines.size(); }));
    }
    EXPECT_EQ(collector.lines(), lines);
    EXPECT_TRUE(outbox.read().entries.empty());
}

TEST(GameLoop, TheLastLevelContinuesToTheEndingWhichReturnsToTheMenuByItself) {
    GameLoop g;
    ASSERT_TRUE(g.engine.loadSceneNow(17));
    // The victory screen waits hidden for the finish.
    const VictoryMenu* victory = nullptr;
    for (const GameObject* o : g.engine.activeScene()->allObjects())
        if (o->get<VictoryMenu>()) victory = o->get<VictoryMenu>();
    ASSERT_TRUE(victory);
    EXPECT_EQ(victory->nextScene, "Ending");

    ASSERT_TRUE(g.engine.loadSceneNow(g.engine.buildIndexOf("Ending")));
    EXPECT_TRUE(g.shown("EndingCanvas"));
    EXPECT_FALSE(g.runUntil([&] { return g.engine.activeSceneName() != "Ending"; }, 5.9)) << "left too soon";
    ASSERT_TRUE(g.runUntil([&] { return g.engine.activeSceneName() != "Ending"; }, 0.2));
    EXPECT_EQ(g.engine.activeSceneName(), "Menu");
}

TEST(GameLoop, RunVariantsFollowTheirSequencesOverStartsOfTheFirstLevel) {
    GameLoop g;
    const int flags[] = {1, 2, 3, 4, 1, 2, 3, 4, 1};
    const int groups[] = {1, 1, 2, 2, 3, 3, 4, 4, 1};
    for (int run = 0; run < 9; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(g.engine.loadSceneNow(1));
        EXPECT_EQ(variant(g), flags[run]);
        // Exactly the chosen group, and the chosen ramp, are out on the road.
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(g.shown("FlagsGroup" + std::to_string(k)), k == flags[run]);
            EXPECT_EQ(g.shown("VariantRamp" + std::to_string(k)), k == flags[run]);
            EXPECT_EQ(g.shown("SecurityGroup" + std::to_string(k)), k == groups[run]);
        }
    }
}

}  // namespace
}  // namespace vt
