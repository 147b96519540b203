/*
 * Checks the victory and retry screens: where their buttons lead, how long they wait, what they
 * report and what they read from the saved progress. Both components sit on one object in each
 * level, so a test can press either one in the same scene. Waits are counted in frames of 0.02 s,
 * which makes one second 50 frames.
 */
#include "flow/RetryMenu.h"
#include "flow/VictoryMenu.h"
#include "tests/flow/FlowWorld.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Every level holds both result screens; the victory one continues to "Level9".
FlowWorld resultWorld() {
    return FlowWorld([](Scene& s, int index) {
        if (index == 0) return;
        Scene::BuildScope scope(s);
        GameObject& o = s.createObject("Result");
        o.add<VictoryMenu>().nextScene = "Level9";
        o.add<RetryMenu>();
    });
}

TEST(ResultScreens, MenuButtonsReportTheResultAndTheTruncatedScoreAndReachTheMenu) {
    struct Case {
        bool victory;
        float score;
        int level;
        const char* report;
        int framesToMenu;  // the victory screen waits its second, the retry screen does not
    };
    // Level is the score cut towards zero: 2.9 gives 2 and -2.5 gives -2, where rounding down
    // would give -3. The report keeps the full score with six decimals.
    const Case cases[] = {
        {true, 0, 0, "finished complete 0.000000", 50},
        {true, 2.9f, 2, "finished complete 2.900000", 50},
        {false, -2.5f, -2, "finished incomplete -2.500000", 1},
        {false, 0, 0, "finished incomplete 0.000000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        FlowWorld w = resultWorld();
        w.load(4);
        int level = 0;
        if (c.victory) {
            VictoryMenu& v = *w.find<VictoryMenu>();
            v.score = c.score;
            v.Menu();
            level = v.Level;
        } else {
            RetryMenu& r = *w.find<RetryMenu>();
            r.score = c.score;
            r.Menu();
            level = r.Level;
        }
        // Level and the report are checked before a frame runs: Menu() sets both at once, and just
        // the scene change waits.
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(w.analytics->reports, std::vector<std::string>{c.report});
        // One frame short of the wait the level is still active. For the retry screen this runs no
        // frame at all.
        w.frames(c.framesToMenu - 1);
        EXPECT_EQ(w.engine.activeSceneIndex(), 4);
        w.frames(1);
        EXPECT_EQ(w.engine.activeSceneName(), "Menu");
    }
}

TEST(ResultScreens, ContinueLoadsTheNextSceneAndRetryReloadsTheActiveOneAfterTheirWaitWithoutReports) {
    FlowWorld w = resultWorld();
    w.load(4);
    w.find<VictoryMenu>()->ContinueGame();
    w.frames(49);
    EXPECT_EQ(w.engine.activeSceneIndex(), 4);
    w.frames(1);
    EXPECT_EQ(w.engine.activeSceneName(), "Level9");

    // A reload of the same scene leaves its name unchanged, so the score serves as the mark: 5 on
    // the old component, 0 on the new one.
    w.find<RetryMenu>()->score = 5;  // marks this start
    w.find<RetryMenu>()->RetryGame();
    w.frames(50);
    EXPECT_EQ(w.engine.activeSceneName(), "Level9");
    EXPECT_EQ(w.find<RetryMenu>()->score, 0);  // the level afresh

    w.find<VictoryMenu>()->LoadMenu();
    w.find<RetryMenu>()->LoadMenu();
    w.frames(50);
    EXPECT_EQ(w.engine.activeSceneName(), "Menu");
    // Neither continuing, retrying nor LoadMenu() has reported a result, unlike Menu() in the test
    // above.
    EXPECT_TRUE(w.analytics->reports.empty());
}

TEST(ResultScreens, LoadTheProgressRecordAtStartAndKeepTheirValuesWithoutOne) {
    FlowWorld w = resultWorld();
    w.load(2);
    EXPECT_EQ(w.find<VictoryMenu>()->Level, 0);
    // The record is read while a scene loads, so the level is loaded again after saving.
    w.saveProgress(7, 41.5f);
    w.load(2);
    EXPECT_EQ(w.find<VictoryMenu>()->Level, 7);
    EXPECT_EQ(w.find<RetryMenu>()->yellowFlag, 41.5f);
}

}  // namespace
}  // namespace vt
