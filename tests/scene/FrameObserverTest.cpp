// What watches the engine from outside (a replay's recorder) hears of each frame around the
// scene's own work, with the frame time as given, and of each scene before its first hook and
// after its start hooks; an observer that is gone is simply no longer told.
#include "scene/SceneProbe.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

struct Watcher : FrameObserver {
    void frameStarting(Engine&, float dt) override { record("starting " + std::to_string(dt)); }
    void frameEnded(Engine& e, float) override { record(std::string("ended") + (e.loadPending() ? " load" : "")); }
    void sceneStarting(Engine&, Scene& s) override { record("scene starting " + s.name()); }
    void sceneBegun(Engine&, Scene& s) override { record("scene begun " + s.name()); }
};

TEST(FrameObserver, HearsOfFramesAndScenesAroundTheirOwnWork) {
    auto level = [](const std::string& name) -> SceneSource {
        return [name](Engine& e, int index, std::string&) {
            auto s = e.newScene(name, index);
            SceneProbe& p = probe(s->createObject(name), name);
            if (name == "Menu") p.onFrameDo = [](SceneProbe& self) { self.engine().loadScene("Level"); };
            return s;
        };
    };
    Engine engine;
    engine.setBuildList({{"Menu", "", level("Menu")}, {"Level", "", level("Level")}});
    auto watcher = std::make_shared<Watcher>();
    engine.addFrameObserver(watcher);
    engine.setBeforeFrameHook([](Engine&, float) { record("before frame"); });
    HookLog::shared().clear();
    ASSERT_TRUE(engine.loadSceneNow(0));
    engine.frame(0.25f);

    const HookLog& log = HookLog::shared();
    EXPECT_LT(log.indexOf("scene starting Menu"), log.indexOf("Menu:create"));
    EXPECT_LT(log.indexOf("Menu:start"), log.indexOf("scene begun Menu"));
    EXPECT_LT(log.indexOf("before frame"), log.indexOf("starting 0.250000"));
    EXPECT_LT(log.indexOf("starting 0.250000"), log.indexOf("Menu:frame"));
    // The frame that asked for a load ends with it pending, then the new scene starts.
    EXPECT_LT(log.indexOf("Menu:frame"), log.indexOf("ended load"));
    EXPECT_LT(log.indexOf("ended load"), log.indexOf("scene starting Level"));
    EXPECT_LT(log.indexOf("scene starting Level"), log.indexOf("Level:create"));
    EXPECT_LT(log.indexOf("Level:start"), log.indexOf("scene begun Level"));

    watcher.reset();
    HookLog::shared().clear();
    engine.frame(0.02f);
    EXPECT_EQ(log.indexOf("starting 0.020000"), -1);
    EXPECT_NE(log.indexOf("Level:frame"), -1);
}

}  // namespace
}  // namespace vt::test
