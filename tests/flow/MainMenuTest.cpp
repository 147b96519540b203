/*
 * Drives the main menu through a small in-memory world and checks which scene becomes active after
 * each button. Each test builds its own world, stores a saved scene if it needs one, loads scene
 * 0, calls the menu's method and then runs frames, because the scene change shows after a frame
 * has run.
 */
#include "flow/MainMenu.h"
#include "platform/core/Log.h"
#include "storage/PreferenceKeys.h"
#include "tests/flow/FlowWorld.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The menu scene (index 0) holds a MainMenu; the levels hold nothing.
FlowWorld menuWorld() {
    return FlowWorld([](Scene& s, int index) {
        if (index != 0) return;
        Scene::BuildScope scope(s);
        s.createObject("Menu").add<MainMenu>();
    });
}

TEST(MainMenu, PlayContinuesAtTheSavedLevelOrStartsAtTheLevelAfterTheMenu) {
    struct Case {
        int saved;  // 0: no key at all
        int loaded;
    };
    const Case cases[] = {{0, 1}, {5, 5}, {1, 1}, {17, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        FlowWorld w = menuWorld();
        // A saved value of 0 writes nothing, so the menu meets an absent key and goes to scene 1.
        if (c.saved) w.prefs->setInt(PreferenceKeys::SavedScene, c.saved);
        w.load(0);
        w.find<MainMenu>()->PlayGame();
        w.frames(1);
        EXPECT_EQ(w.engine.activeSceneIndex(), c.loaded);
        EXPECT_EQ(w.prefs->hasKey(PreferenceKeys::SavedScene), c.saved != 0);  // never written here
    }
}

TEST(MainMenu, ASavedSceneOutsideTheBuildListIsReportedAndTheMenuStaysUsable) {
    FlowWorld w = menuWorld();
    w.prefs->setInt(PreferenceKeys::SavedScene, 99);
    w.load(0);
    LogCapture log;
    w.find<MainMenu>()->PlayGame();
    w.frames(1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "build index 99"));
    EXPECT_EQ(w.engine.activeSceneIndex(), 0);
    EXPECT_EQ(w.find<MainMenu>()->lastReadScene(), 99);

    // The refused load leaves the menu working: 51 frames of 0.02 s are 1.02 s, enough for the
    // transition to level 1.
    w.find<MainMenu>()->LoadNextLevel();
    w.frames(51);
    EXPECT_EQ(w.engine.activeSceneIndex(), 1);
}

TEST(MainMenu, LoadNextLevelWaitsItsTransitionTimeAndQuitAsksThePlatform) {
    FlowWorld w = menuWorld();
    w.load(0);
    MainMenu& menu = *w.find<MainMenu>();
    menu.transitionTime = 0.5f;
    menu.LoadNextLevel();
    menu.LoadNextLevel();  // two routines ask for the same scene
    // 24 frames are 0.48 s, short of the 0.5 s wait; two more make 0.52 s.
    w.frames(24);
    EXPECT_EQ(w.engine.activeSceneIndex(), 0);
    w.frames(2);
    EXPECT_EQ(w.engine.activeSceneIndex(), 1);

    // The reference above belongs to the menu scene that was left, so the component is looked up
    // again.
    w.load(0);
    EXPECT_FALSE(w.engine.quitRequested());
    w.find<MainMenu>()->QuitGame();
    EXPECT_TRUE(w.engine.quitRequested());
}

}  // namespace
}  // namespace vt
