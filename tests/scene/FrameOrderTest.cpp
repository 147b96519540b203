// The order of one frame, and how many fixed steps the accumulator gives for a frame time.
#include "scene/SceneProbe.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vt::test {
namespace {

using Hooks = std::vector<std::string>;

// Runs one frame that has something to do in each phase, so the log shows the order of the phases.
// The last steps are the removal of b's object and the switch to the second scene.
TEST(FrameOrder, StepsThenFrameHooksThenRoutinesRenderEndOfFrameRemovalAndSceneLoad) {
    Engine engine;
    HookLog::shared().clear();
    auto op = std::make_shared<AsyncOperation>();
    SceneSource first = [op](Engine& e, int index, std::string&) {
        auto s = e.newScene("First", index);
        s->addSystem(std::make_unique<RecordingSystem>());
        SceneProbe& a = probe(s->createObject("A"), "a");
        SceneProbe& b = probe(s->createObject("B"), "b");
        // All three routines begin at scene start. The 0.01 s wait is over within the 0.04 s
        // frame, and the second wait ends in that frame too, because a's frame hook completes op
        // before routines are advanced.
        a.onStartDo = [op](SceneProbe& self) {
            self.startRoutine(Steps().wait(0.01f).then([] { record("routine:seconds"); }));
            self.startRoutine(Steps().waitFor([op] { return op; }).then([] { record("routine:async"); }));
            self.startRoutine(Steps().waitEndOfFrame().then([] { record("routine:endOfFrame"); }));
        };
        a.onFrameDo = [op](SceneProbe& self) {
            op->complete();
            self.engine().loadScene(1);
            // The name recorded is still "First": loadScene() files a request, and the switch
            // happens at the end of the frame.
            record("requested " + self.engine().activeSceneName());
        };
        b.onFrameDo = [](SceneProbe& self) { self.object().destroy(); };
        return s;
    };
    SceneSource next = [](Engine& e, int index, std::string&) {
        auto s = e.newScene("Next", index);
        probe(s->createObject("N"), "next");
        return s;
    };
    engine.setBuildList({{"First", "", first}, {"Next", "", next}});
    engine.setRenderHook([](Scene&) { record("render"); });
    ASSERT_TRUE(engine.loadSceneNow(0));
    // Drops the creation and start entries from loading the first scene, so the log below holds a
    // single frame.
    HookLog::shared().clear();

    engine.frame(0.04f);  // two steps
    // b:removed belongs to the frame's own removal, while a:removed comes from unloading the first
    // scene, before the next one runs its creation hooks.
    EXPECT_EQ(HookLog::shared().entries(),
              (Hooks{"a:step", "b:step", "system:step", "a:step", "b:step", "system:step", "a:frame", "requested First",
                     "b:frame", "routine:seconds", "routine:async", "render", "routine:endOfFrame", "system:removal",
                     "b:removed", "a:removed", "next:create", "next:start"}));
    EXPECT_EQ(engine.activeSceneName(), "Next");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
}

TEST(FrameOrder, AccumulatorGivesFixedStepsCappedPerFrame) {
    struct Case {
        const char* name;
        EngineSettings settings;
        std::vector<float> frameTimes;
        std::vector<int> steps;
    };
    // Time left over carries into the next frame: 0.05 s gives 2 steps and leaves 0.01 s, so the
    // next 0.05 s makes 0.06 s and gives 3. When the cap is hit the excess is lost: 1.0 s would be
    // 50 steps but gives 8, and the following 0.02 s gives 1 instead of catching up.
    const Case cases[] = {
        {"frame time equal to the step", {}, {0.02f, 0.02f, 0.02f, 0.02f}, {1, 1, 1, 1}},
        {"two and a half steps a frame", {}, {0.05f, 0.05f, 0.05f, 0.05f}, {2, 3, 2, 3}},
        {"half a step a frame", {}, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {"zero frame time", {}, {0.0f, 0.0f}, {0, 0}},
        {"huge frame capped, the rest dropped", {}, {1.0f, 0.02f}, {8, 1}},
        {"own cap", {0.02f, 3}, {0.5f, 0.03f}, {3, 1}},
        {"own step", {0.01f, 8}, {0.02f, 0.015f, 0.015f}, {2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rig, so no leftover time passes from one case to the next.
        SceneRig rig(c.settings);
        int stepHooks = 0;
        probe(rig.scene().createObject("A"), "a").onStepDo = [&](SceneProbe&) { ++stepHooks; };
        Scene& s = rig.start();
        std::vector<int> steps;
        int expectedHooks = 0;
        for (float dt : c.frameTimes) {
            rig.engine.frame(dt);
            steps.push_back(s.lastFrameSteps());
        }
        for (int n : c.steps) expectedHooks += n;
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(stepHooks, expectedHooks);
    }
}

TEST(FrameOrder, DeltaTimeIsTheStepInStepHooksAndTheFrameTimeInFrameHooks) {
    SceneRig rig;
    std::vector<float> inSteps, inFrames;
    SceneProbe& a = probe(rig.scene().createObject("A"), "a");
    a.onStepDo = [&](SceneProbe& self) { inSteps.push_back(self.deltaTime()); };
    a.onFrameDo = [&](SceneProbe& self) { inFrames.push_back(self.deltaTime()); };
    Scene& s = rig.start();
    rig.engine.frame(0.05f);
    rig.engine.frame(0.01f);
    EXPECT_EQ(inSteps, (std::vector<float>{0.02f, 0.02f, 0.02f}));  // the second frame completes a third step
    EXPECT_EQ(inFrames, (std::vector<float>{0.05f, 0.01f}));
    // Scene time adds up the frame times, 0.05 + 0.01, which here also equals three steps of 0.02
    // s.
    EXPECT_NEAR(s.time(), 0.06, 1e-6);
}

TEST(FrameOrder, LongFramesHandFrameHooksOnlyTheTimeThePhysicsCovered) {
    struct Case {
        float frame;
        double droppedPerFrame;  // beyond 8 steps of 0.02 s
    } cases[] = {{0.25f, 0.09}, {0.5f, 0.34}, {0.1f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        SceneRig rig;
        int steps = 0;
        double frameTime = 0;
        SceneProbe& a = probe(rig.scene().createObject("A"), "a");
        a.onStepDo = [&](SceneProbe&) { ++steps; };
        a.onFrameDo = [&](SceneProbe& self) { frameTime += self.deltaTime(); };
        Scene& s = rig.start();
        double routineTime = 0;
        for (int i = 0; i < 40; ++i) {
            rig.engine.frame(c.frame);
            routineTime = s.time();
        }
        // Pursuit in frame hooks and bodies in steps see the same amount of game time.
        EXPECT_NEAR(frameTime, steps * 0.02, 1e-6);
        EXPECT_NEAR(routineTime, steps * 0.02, 1e-6) << "game time follows what was simulated";
        // droppedTime() adds up over the scene's life, while lastFrameDropped() covers the latest
        // frame alone.
        EXPECT_NEAR(s.droppedTime(), 40 * c.droppedPerFrame, 1e-6);
        EXPECT_NEAR(s.lastFrameDropped(), c.droppedPerFrame, 1e-6);
    }
}

TEST(FrameOrder, UnusableFrameTimeCountsAsZeroAndTheSceneGoesOn) {
    SceneRig rig;
    bool resumed = false;
    probe(rig.scene().createObject("A"), "a").onStartDo = [&](SceneProbe& self) {
        self.startRoutine(Steps().wait(0.04f).then([&] { resumed = true; }));
    };
    Scene& s = rig.start();
    LogCapture cap;
    // A NaN added to the accumulator or the scene time would stay there for good, since any sum
    // with NaN is NaN. The value therefore has to be replaced before it is added.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f}) {
        rig.engine.frame(bad);
        EXPECT_EQ(s.lastFrameSteps(), 0);
    }
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "frame time"));
    EXPECT_TRUE(std::isfinite(s.time()));
    // Ordinary frames must give steps again, and the 0.04 s wait begun before the bad frames must
    // still end.
    rig.frames(2);
    EXPECT_EQ(s.lastFrameSteps(), 1);
    EXPECT_TRUE(resumed);
}

}  // namespace
}  // namespace vt::test
