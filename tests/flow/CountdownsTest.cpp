#include "flow/LoadMenu.h"
#include "flow/RagPlayer.h"
#include "flow/_gameSceneManager.h"
#include "tests/flow/FlowWorld.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(LoadMenu, RequestsTheMenuInTheFirstFrameAtWhichItsTimeHasRunOut) {
    const std::pair<float, int> cases[] = {{0, 1}, {2, 100}, {0.5f, 25}};
    for (auto [timeOut, frames] : cases) {
        SCOPED_TRACE(timeOut);
        FlowWorld w([timeOut = timeOut](Scene& s, int index) {
            if (index == 0) return;
            Scene::BuildScope scope(s);
            s.createObject("Back").add<LoadMenu>().TimeOut = timeOut;
        });
        w.load(3);
        w.frames(frames - 1);
        EXPECT_EQ(w.engine.activeSceneIndex(), 3);
        w.frames(1);
        EXPECT_EQ(w.engine.activeSceneName(), "Menu");
    }
}

// A van, a canvas for each countdown, a wreck with RagPlayer and a manager watching the van.
struct EndingScene {
    FlowWorld world{[](Scene& s, int) {
        Scene::BuildScope scope(s);
        GameObject& van = s.createObject("Player");
        GameObject& retry = s.createObject("Retry");
        GameObject& wreckCanvas = s.createObject("WreckCanvas");
        retry.setActive(false);
        wreckCanvas.setActive(false);
        _gameSceneManager& gm = s.createObject("GM").add<_gameSceneManager>();
        gm.player = Ref<GameObject>(&van);
        gm.canvasOne = Ref<GameObject>(&retry);
        GameObject& wreck = s.createObject("Wreck");
        wreck.setActive(false);
        wreck.add<RagPlayer>().canvasObject = Ref<GameObject>(&wreckCanvas);
    }};
    Scene& scene() { return *world.engine.activeScene(); }
    bool shown(const char* name) { return scene().find(name) != nullptr; }
};

TEST(Countdowns, TheManagerShowsItsCanvasTwoSecondsAfterTheVanIsGoneAndTheWreckThreeAfterItAppears) {
    EndingScene e;
    e.world.load(1);
    e.world.frames(10);
    EXPECT_FALSE(e.scene().findOfType<_gameSceneManager>()->counting());

    // The van dies: removed at the end of this frame, the wreck appears with it.
    e.scene().find("Player")->destroy();
    for (GameObject* o : e.scene().allObjects())
        if (o->name() == "Wreck") o->setActive(true);
    e.world.frames(1);
    // The first frame that finds the van gone counts; 100 frames of it reach two seconds.
    e.world.frames(99);
    EXPECT_FALSE(e.shown("Retry"));
    e.world.frames(1);
    EXPECT_TRUE(e.shown("Retry"));

    // The wreck started a frame before the van was found gone: 150 frames in all.
    EXPECT_FALSE(e.shown("WreckCanvas"));
    e.world.frames(48);
    EXPECT_FALSE(e.shown("WreckCanvas"));
    e.world.frames(1);
    EXPECT_TRUE(e.shown("WreckCanvas"));

    // Both keep their canvases shown every frame.
    e.scene().find("Retry")->setActive(false);
    e.scene().find("WreckCanvas")->setActive(false);
    e.world.frames(1);
    EXPECT_TRUE(e.shown("Retry"));
    EXPECT_TRUE(e.shown("WreckCanvas"));
}

TEST(Countdowns, AManagerWithoutAVanCountsFromItsFirstFrame) {
    FlowWorld w([](Scene& s, int) {
        Scene::BuildScope scope(s);
        GameObject& canvas = s.createObject("Canvas");
        canvas.setActive(false);
        s.createObject("GM").add<_gameSceneManager>().canvasOne = Ref<GameObject>(&canvas);
    });
    w.load(1);
    w.frames(99);
    EXPECT_FALSE(w.engine.activeScene()->find("Canvas"));
    w.frames(1);
    EXPECT_TRUE(w.engine.activeScene()->find("Canvas"));
}

}  // namespace
}  // namespace vt
