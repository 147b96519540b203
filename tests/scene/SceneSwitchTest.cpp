// A scene load happens between two frames: the frame that asked for it draws the old scene
// whole, the next one the new scene with every start hook run; nothing is drawn in between, and
// scene-change listeners run once the old scene has ended, before the new one's first hook.
#include "scene/SceneProbe.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TEST(SceneSwitch, NoFrameDrawsAHalfBuiltSceneAndListenersRunBetweenTheScenes) {
    constexpr int kObjects = 50;
    auto level = [](const std::string& name) -> SceneSource {
        return [name](Engine& e, int index, std::string&) {
            auto s = e.newScene(name, index);
            for (int i = 0; i < kObjects; ++i) {
                SceneProbe& p = probe(s->createObject(name + std::to_string(i)), name);
                // The first object asks for the other scene in its frame, as a menu button would.
                if (i == 0 && name == "Menu") p.onFrameDo = [](SceneProbe& self) { self.engine().loadScene("Level"); };
            }
            return s;
        };
    };
    Engine engine;
    engine.setBuildList({{"Menu", "", level("Menu")}, {"Level", "", level("Level")}});
    std::vector<std::string> drawn;
    engine.setRenderHook([&](Scene& scene) {
        int started = 0;
        for (auto* p : scene.findAllOfType<SceneProbe>()) started += p->started() ? 1 : 0;
        drawn.push_back(scene.name() + " " + std::to_string(started) + "/" + std::to_string(scene.objectCount()));
        record("render " + scene.name());
    });
    engine.addSceneChangeListener([] { record("scene change"); });
    ASSERT_TRUE(engine.loadSceneNow(0));
    HookLog::shared().clear();

    engine.frame(0.02f);
    engine.frame(0.02f);
    const std::vector<std::string> all = {"Menu 50/50", "Level 50/50"};
    EXPECT_EQ(drawn, all);
    const HookLog& log = HookLog::shared();
    EXPECT_LT(log.indexOf("render Menu"), log.indexOf("Menu:removed"));
    EXPECT_LT(log.indexOf("Menu:removed"), log.indexOf("scene change"));
    EXPECT_LT(log.indexOf("scene change"), log.indexOf("Level:create"));
    EXPECT_EQ(log.count("scene change"), 1);
}

}  // namespace
}  // namespace vt::test
