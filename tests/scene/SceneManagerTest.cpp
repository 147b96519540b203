// The build list and scene loads: by index and by name at the end of the frame, unknown scenes
// and scenes that fail to build keep the current scene, and quitting.
#include "scene/SceneProbe.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using Hooks = std::vector<std::string>;

// A scene with one object named after it, carrying a probe labelled with the scene's name.
SceneSource sceneNamed(const std::string& name) {
    // The name is copied into the source because the engine calls it later, when the scene is
    // loaded.
    return [name](Engine& e, int index, std::string&) {
        auto s = e.newScene(name, index);
        probe(s->createObject(name), name);
        return s;
    };
}

// Each test begins with Menu loaded and running. The log is emptied first, since it is shared by
// all tests and no rig clears it here.
class SceneManager : public testing::Test {
protected:
    void SetUp() override {
        HookLog::shared().clear();
        // Builds part of a scene, then gives up: the null result reports the failure and the text
        // gives the reason for the log.
        SceneSource broken = [](Engine& e, int index, std::string& error) -> std::unique_ptr<Scene> {
            auto half = e.newScene("Broken", index);
            probe(half->createObject("Half"), "half");
            error = "bad file";
            return nullptr;
        };
        // The position in this list is the build index the tests use: Menu is 0, Level2 is 2,
        // Sourceless is 4, and 5 is the first index past the end.
        engine.setBuildList({{"Menu", "", sceneNamed("Menu")},
                             {"Level1", "", sceneNamed("Level1")},
                             {"Level2", "", sceneNamed("Level2")},
                             {"Broken", "", broken},
                             {"Sourceless", "", nullptr}});
        // Asserted, because the tests go through the menu pointer without checking it.
        ASSERT_TRUE(engine.loadSceneNow(0));
        menu = engine.activeScene();
    }

    Engine engine;
    // The scene loaded by SetUp; comparing the active scene with it shows whether a load replaced
    // it.
    Scene* menu = nullptr;
};

TEST_F(SceneManager, LoadsByIndexAndByNameAtTheEndOfTheFrame) {
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"Menu:create", "Menu:start"}));
    // A Ref can tell that its object has ended, which a plain pointer to the old scene's object
    // could not.
    const Ref<GameObject> oldObject(menu->find("Menu"));

    // Asking for a load inside a hook only marks it as pending: the old scene stays active until
    // the frame is over.
    menu->find("Menu")->get<SceneProbe>()->onFrameDo = [](SceneProbe& self) {
        EXPECT_TRUE(self.engine().loadScene(2));
        EXPECT_EQ(self.engine().activeSceneName(), "Menu");
        EXPECT_TRUE(self.engine().loadPending());
    };
    HookLog::shared().clear();
    engine.frame(0.02f);
    // Menu finishes its frame and is removed before Level2 gets its first hook.
    EXPECT_EQ(HookLog::shared().entries(),
              (Hooks{"Menu:step", "Menu:frame", "Menu:removed", "Level2:create", "Level2:start"}));
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    EXPECT_EQ(engine.activeSceneName(), "Level2");
    EXPECT_FALSE(engine.loadPending());
    EXPECT_TRUE(oldObject.gone());

    EXPECT_EQ(engine.buildIndexOf("Level1"), 1);
    // Asked between frames this time, and the load still waits for the end of the next frame.
    EXPECT_TRUE(engine.loadScene("Level1"));
    EXPECT_EQ(engine.activeSceneName(), "Level2");
    engine.frame(0.02f);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.activeSceneName(), "Level1");
    ASSERT_NE(engine.activeScene()->find("Level1"), nullptr);
}

TEST_F(SceneManager, UnknownSceneIsLoggedAsAnErrorAndTheCurrentSceneKept) {
    // Each case pairs a request with the exact message it must log. Both ends of the index range,
    // names that do not match and the immediate load are covered.
    struct Case {
        const char* what;
        std::function<bool(Engine&)> request;
        std::string error;
    };
    const Case cases[] = {
        {"index -1", [](Engine& e) { return e.loadScene(-1); },
         "Scene with build index -1 couldn't be loaded because it is not in the build list"},
        {"index past the list", [](Engine& e) { return e.loadScene(5); },
         "Scene with build index 5 couldn't be loaded because it is not in the build list"},
        {"unknown name", [](Engine& e) { return e.loadScene(std::string("Nowhere")); },
         "Scene 'Nowhere' couldn't be loaded because it is not in the build list"},
        {"name in another case", [](Engine& e) { return e.loadScene(std::string("menu")); },
         "Scene 'menu' couldn't be loaded because it is not in the build list"},
        {"at once, unknown index", [](Engine& e) { return e.loadSceneNow(7); },
         "Scene with build index 7 couldn't be loaded because it is not in the build list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for every case, so the count of 1 belongs to that request alone.
        LogCapture cap;
        EXPECT_FALSE(c.request(engine));
        // A refused request leaves nothing pending, so the frame that follows has no load to carry
        // out.
        EXPECT_FALSE(engine.loadPending());
        engine.frame(0.02f);
        EXPECT_EQ(cap.count(LogLevel::Error, c.error), 1);
        EXPECT_EQ(engine.activeScene(), menu);
        EXPECT_EQ(engine.activeSceneName(), "Menu");
    }
    // Five cases with one frame each: Menu went on running through all of them.
    EXPECT_EQ(HookLog::shared().count("Menu:frame"), 5);
}

TEST_F(SceneManager, SceneThatCannotBeBuiltKeepsTheCurrentSceneRunning) {
    LogCapture cap;
    // The request is accepted because "Broken" is in the list; the failure shows only when its
    // source is called at the end of the frame.
    EXPECT_TRUE(engine.loadScene("Broken"));
    engine.frame(0.02f);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Scene 'Broken' couldn't be loaded: bad file"));
    EXPECT_EQ(engine.activeScene(), menu);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    // What it built before failing never ran a hook.
    EXPECT_EQ(HookLog::shared().count("half:create"), 0);
    EXPECT_EQ(HookLog::shared().count("half:start"), 0);

    // Index 4 is listed but has a null source. loadSceneNow reports that straight away, without a
    // frame.
    EXPECT_FALSE(engine.loadSceneNow(4));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Scene 'Sourceless' has no source to load it from"));
    EXPECT_EQ(engine.activeScene(), menu);

    // One more frame shows that Menu still gets its hooks, and that nothing of the failed scenes
    // runs beside it.
    HookLog::shared().clear();
    engine.frame(0.02f);
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"Menu:step", "Menu:frame"}));
}

TEST_F(SceneManager, QuitIsARequestTheFrameLoopReads) {
    EXPECT_FALSE(engine.quitRequested());
    // quit() called in the middle of a frame only sets the flag: the frame completes and the scene
    // stays active.
    menu->find("Menu")->get<SceneProbe>()->onFrameDo = [](SceneProbe& self) { self.engine().quit(); };
    engine.frame(0.02f);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.activeScene(), menu);
}

}  // namespace
}  // namespace vt::test
