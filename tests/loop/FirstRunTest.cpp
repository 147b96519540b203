// A new player's first run of the first level, on the real content after the menu: the van waits
// for the 3-2-1 while the steering hint shows, then drives; not steering, it passes the first
// stretch and is wrecked by the first boulder in its lane, and the retry screen and the HUD tell
// what happened. Hints go once they have been given often enough, or when turned off.
#include "loop/GameLoop.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widget.h"
#include "storage/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <regex>

namespace vt {
namespace {

const char* const kEnter = R"({"events": [{"at": 0.1, "key": "return", "down": true},
                                          {"at": 0.2, "key": "return", "down": false}]})";

GameObject& object(GameLoop& g, const std::string& name) { return *g.engine.activeScene()->find(name); }

TEST(FirstRun, TheVanWaitsForTheCountdownThenCrashesIntoTheFirstBoulderInItsLaneAndTheScreensSayso) {
    GameLoop g;
    g.play(kEnter);
    ASSERT_EQ(g.engine.activeSceneName(), "Level1");
    EXPECT_TRUE(g.shown("Countdown"));
    EXPECT_EQ(g.label("Countdown"), "3");
    EXPECT_TRUE(g.shown("HintPanel"));
    EXPECT_EQ(g.label("HintText"), "← → or A/D steer");
    const Vec3 start = object(g, "Player").transform().position();
    g.play(
        R"({"events": [{"at": 0.0, "press": "RightButton", "pointer": 3}, {"at": 1.5, "release": "RightButton", "pointer": 3}]})");
    EXPECT_EQ(g.label("Countdown"), "2");
    EXPECT_NEAR(object(g, "Player").transform().position().x, start.x, 1e-3f) << "held: steering does not move it";
    EXPECT_NEAR(object(g, "Player").transform().position().z, start.z, 1e-3f);
    ASSERT_TRUE(g.runUntil([&] { return g.label("Countdown") == "GO!"; }, 2));
    ASSERT_TRUE(g.runUntil([&] { return !g.shown("Countdown"); }, 1));
    EXPECT_GT(object(g, "Player").get<RigidBody>()->velocity().z, 3) << "it drives after the go";

    ASSERT_TRUE(g.runUntil([&] { return g.shown("RetryCanvas"); }, 40));
    g.runUntil([] { return false; }, 0.05);  // its start hooks run before the next frame
    EXPECT_EQ(g.label("Cause"), "Crashed into a boulder");
    std::smatch m;
    const std::string distance = g.label("DistanceValue");
    ASSERT_TRUE(std::regex_match(distance, m, std::regex(R"((\d+) m of 1000 m)"))) << distance;
    EXPECT_GE(std::stoi(m[1]), 200) << "the first stretch is clear of the van's own lane";
    EXPECT_EQ(g.label("RunFlagsValue"), "+7") << "the flags in the van's lane up to there";
    EXPECT_EQ(g.label("HealthNumber"), "Wrecked") << "not a full bar";
    const Widget* marker = object(g, "ProgressVan").get<Widget>();
    EXPECT_NEAR(marker->anchorMin.x, std::stoi(m[1]) / 1000.0f, 0.01f) << "the progress line stops where the van did";
}

TEST(FirstRun, HintsGoAfterTheirShareOfRunsOrWhenTurnedOff) {
    struct Case {
        const char* name;
        int steerShown, enabled;
        bool hint;
    };
    const Case cases[] = {{"third time", 2, 1, true}, {"shown three times", 3, 1, false}, {"turned off", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLoop g;
        PreferenceStore& prefs = *g.engine.service<PreferenceStore>();
        prefs.setInt(std::string(GameFeatureKeys::HintShownPrefix) + "steer", c.steerShown);
        prefs.setInt(GameFeatureKeys::HintsEnabled, c.enabled);
        g.play(kEnter);
        EXPECT_EQ(g.shown("HintPanel"), c.hint);
        EXPECT_EQ(prefs.getInt(std::string(GameFeatureKeys::HintShownPrefix) + "steer"),
                  c.steerShown + (c.hint ? 1 : 0));
    }
}

TEST(FirstRun, AFinishShowsTheTimeAndTheFlagsOfThisRun) {
    GameLoop g;
    g.play(kEnter);
    ASSERT_TRUE(g.runUntil([&] { return g.shown("VictoryCanvas"); }, 120, true));
    g.runUntil([] { return false; }, 0.05);
    const std::string time = g.label("TimeValue");
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(1:[0-5]\d\.\d\d)"))) << time;
    const std::string flags = g.label("RunFlagsValue");
    ASSERT_TRUE(std::regex_match(flags, std::regex(R"(\+\d+)"))) << flags;
    EXPECT_GT(std::stoi(flags.substr(1)), 30) << "the autopilot takes most of them";
}

}  // namespace
}  // namespace vt
