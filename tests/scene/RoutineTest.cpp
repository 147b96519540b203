// Timed routines: waits on game time, on the end of the frame, on the next frame and on an
// asynchronous operation; step chains; routines ending with their object; routines in routines.
#include "scene/SceneProbe.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using Hooks = std::vector<std::string>;

// Appends the current frame number, so "end" in frame 1 becomes "end 1".
std::string at(const Scene& s, const std::string& what) { return what + " " + std::to_string(s.frameCount()); }

// A wait ends in the first frame whose summed game time reaches it. With 0.03 s frames a 0.1 s
// wait is still short after three (0.09) and ends in the fourth (0.12). A zero wait still resumes
// in frame 1, not at once. Frames of 1 s count for 0.16 s each, so 0.3 s takes two (0.32).
TEST(Routine, SecondsWaitIsGameTime) {
    struct Case {
        float frameTime;
        float wait;
        std::uint64_t resumeFrame;
    };
    for (const Case& c : {Case{0.02f, 0.1f, 5}, Case{0.05f, 0.1f, 2}, Case{0.03f, 0.1f, 4}, Case{0.02f, 0.0f, 1},
                          Case{1.0f, 0.3f, 2}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameTime << " wait " << c.wait);
        SceneRig rig;
        // Zero means not resumed yet. The loop below runs until this changes, and its limit of 20
        // frames keeps a routine that does not resume from hanging the test.
        std::uint64_t resumedAt = 0;
        probe(rig.scene().createObject("A"), "a").onStartDo = [&](SceneProbe& self) {
            self.startRoutine(Steps().wait(c.wait).then([&] { resumedAt = self.scene().frameCount(); }));
        };
        Scene& s = rig.start();
        while (resumedAt == 0 && s.frameCount() < 20) rig.engine.frame(c.frameTime);
        // A frame longer than the capped steps counts for what they cover (0.16 s).
        EXPECT_EQ(resumedAt, c.resumeFrame);
        // A routine that has run its last step must leave the scene's count.
        EXPECT_EQ(s.routineCount(), 0u);
    }
}

// Both routines start in the frame hook of frame 1 and run their body three times. The first run
// happens inside startRoutine, ahead of that frame's render. After that the end-of-frame one
// resumes behind the render of the same frame, and the next-frame one ahead of the render of the
// following frame.
TEST(Routine, EndOfFrameAndNextFrameWaits) {
    SceneRig rig;
    rig.engine.setRenderHook([](Scene& s) { record(at(s, "render")); });
    SceneProbe& a = probe(rig.scene().createObject("A"), "a");
    a.onFrameDo = [](SceneProbe& self) {
        // The hook runs in each frame, so without this check every frame would start two more
        // routines.
        if (self.scene().frameCount() != 1) return;
        Scene& s = self.scene();
        // The body is called afresh on each resume, so its progress has to live in the capture.
        // Here n reaches 3 on the third run and the routine ends.
        self.startRoutine([&s, n = 0]() mutable {
            record(at(s, "end"));
            return ++n < 3 ? Wait::endOfFrame() : Wait::done();
        });
        self.startRoutine([&s, n = 0]() mutable {
            record(at(s, "next"));
            return ++n < 3 ? Wait::nextFrame() : Wait::done();
        });
    };
    rig.start();
    HookLog::shared().clear();
    rig.frames(4);
    Hooks seen;
    // rfind with position 0 matches only at the very start of the entry, so this drops what the
    // probe's own hooks wrote and keeps the rest.
    for (const auto& e : HookLog::shared().entries())
        if (e.rfind("a:", 0) != 0) seen.push_back(e);
    // In frame 1 "end" shows up twice, once from its start and once after the render. Frame 4 has
    // only its render, as both routines are done by then.
    EXPECT_EQ(seen, (Hooks{"end 1", "next 1", "render 1", "end 1", "next 2", "render 2", "end 2", "next 3", "render 3",
                           "render 4"}));
}

TEST(Routine, AsyncWaitResumesOnceTheOperationCompleted) {
    SceneRig rig;
    auto op = std::make_shared<AsyncOperation>();
    std::uint64_t resumedAt = 0, nullResumedAt = 0;
    probe(rig.scene().createObject("A"), "a").onStartDo = [&](SceneProbe& self) {
        self.startRoutine([&, n = 0]() mutable {
            // The first call hands back the operation to wait for; the second call comes only once
            // that has completed.
            if (n++ == 0) return Wait::until(op);
            resumedAt = self.scene().frameCount();
            return Wait::done();
        });
        self.startRoutine([&, n = 0]() mutable {
            if (n++ == 0) return Wait::until(nullptr);
            nullResumedAt = self.scene().frameCount();
            return Wait::done();
        });
    };
    Scene& s = rig.start();
    rig.frames(3);
    // Three frames have passed, but the operation is still open, so the routine must not have
    // moved on.
    EXPECT_EQ(resumedAt, 0u);
    EXPECT_EQ(nullResumedAt, 1u);  // no operation to wait for
    // Completed between frames 3 and 4, so the waiting routine picks it up in frame 4.
    op->complete(false);
    rig.frames(1);
    EXPECT_EQ(resumedAt, 4u);  // a failed operation is completed too
    EXPECT_EQ(s.routineCount(), 0u);
}

// The chain covers all kinds of step. "first" runs inside startRoutine at frame 0, the 0.04 s wait
// ends after two frames of 0.02 s, and the end-of-frame wait then resumes behind the render of
// frame 2.
TEST(Routine, StepsRunInOrderAndStartTheirOperationWhenReached) {
    SceneRig rig;
    rig.engine.setRenderHook([](Scene& s) { record(at(s, "render")); });
    auto op = std::make_shared<AsyncOperation>();
    probe(rig.scene().createObject("A"), "a").onStartDo = [&](SceneProbe& self) {
        Scene& s = self.scene();
        self.startRoutine(Steps()
                              .then([&] { record(at(s, "first")); })
                              .wait(0.04f)
                              .then([&] { record(at(s, "after wait")); })
                              .waitEndOfFrame()
                              .then([&] { record(at(s, "end of frame")); })
                              .waitFor([&] {
                                  // Written when the step is reached, in frame 2, which shows that
                                  // the operation is not started while the chain is being built.
                                  record(at(s, "operation started"));
                                  return op;
                              })
                              .then([&] { record(at(s, "operation done")); }));
        record("startRoutine returned");
    };
    Scene& s = rig.start();
    rig.frames(3);
    // Completed after frame 3, so the last step runs in frame 4, ahead of its render.
    op->complete();
    rig.frames(1);
    Hooks seen;
    for (const auto& e : HookLog::shared().entries())
        if (e.rfind("a:", 0) != 0) seen.push_back(e);
    EXPECT_EQ(seen, (Hooks{"first 0", "startRoutine returned", "render 1", "after wait 2", "render 2", "end of frame 2",
                           "operation started 2", "render 3", "operation done 4", "render 4"}));
    EXPECT_EQ(s.routineCount(), 0u);
}

// The 0.04 s wait falls due in frame 2, the same frame in which the doomed object destroys itself
// from its frame hook. Its routine must not run any more, while the other object's twin does.
TEST(Routine, RoutinesEndWithTheirObjectEvenWhenDueInTheFrameOfTheDestruction) {
    SceneRig rig;
    Scene& scene = rig.scene();
    SceneProbe& doomed = probe(scene.createObject("Doomed"), "doomed");
    SceneProbe& other = probe(scene.createObject("Other"), "other");
    auto start = [](SceneProbe& self) {
        self.startRoutine(Steps().wait(0.04f).then([&self] { record(self.label + ":resumed"); }));
        self.startRoutine(Steps().waitEndOfFrame().wait(1.0f).then([&self] { record(self.label + ":late"); }));
    };
    doomed.onStartDo = start;
    other.onStartDo = start;
    doomed.onFrameDo = [](SceneProbe& self) {
        if (self.scene().frameCount() == 2) self.object().destroy();
    };
    Scene& s = rig.start();
    // Two routines on each of the two probes.
    EXPECT_EQ(s.routineCount(), 4u);
    rig.frames(2);
    EXPECT_EQ(HookLog::shared().count("other:resumed"), 1);
    EXPECT_EQ(HookLog::shared().count("doomed:resumed"), 0);
    // Both doomed routines are gone and the other's short one has finished, which leaves only its
    // 1 s wait.
    EXPECT_EQ(s.routineCount(), 1u);
    // 60 frames of 0.02 s make 1.2 s, enough for the 1 s wait that began at the end of frame 1.
    rig.frames(60);
    EXPECT_EQ(HookLog::shared().count("other:late"), 1);
    EXPECT_EQ(HookLog::shared().count("doomed:late"), 0);
}

TEST(Routine, StoppedRoutinesNeverResumeEvenWhenStoppedFromTheirOwnBody) {
    SceneRig rig;
    SceneProbe& a = probe(rig.scene().createObject("A"), "a");
    Scene& s = rig.start();
    // Makes a body that counts its runs in the caller's variable and asks for another frame every
    // time, so it ends only by being stopped.
    auto counting = [](int& runs) {
        return [&runs]() {
            ++runs;
            return Wait::nextFrame();
        };
    };

    // Stopped by id, from outside and from its own body.
    int outside = 0, own = 0;
    const RoutineId outsideId = a.startRoutine(counting(outside));
    // The id is known only after startRoutine returns, but the body already runs once inside that
    // call. The shared holder lets the body read the id later; on the first run own is 1, so the 0
    // in it is not used.
    auto ownId = std::make_shared<RoutineId>(0);
    *ownId = a.startRoutine([&a, &own, ownId]() {
        // The body still returns a wait after stopping itself, and that must not bring the routine
        // back.
        if (++own == 2) a.stopRoutine(*ownId);
        return Wait::nextFrame();
    });
    rig.frames(1);
    a.stopRoutine(outsideId);
    rig.frames(3);
    EXPECT_EQ(outside, 2);  // at its start and in frame 1
    EXPECT_EQ(own, 2);
    EXPECT_EQ(s.routineCount(), 0u);

    // Every routine of the behaviour, stopped from one of them.
    int sibling = 0, stopper = 0;
    a.startRoutine(counting(sibling));
    a.startRoutine([&]() {
        // The stopper's second run is at the end of the first frame. By then the sibling has run
        // at its start and once in that frame, so both counts stay at 2.
        if (++stopper == 2) a.stopAllRoutines();
        return Wait::endOfFrame();
    });
    rig.frames(3);
    EXPECT_EQ(sibling, 2);
    EXPECT_EQ(stopper, 2);
    EXPECT_EQ(s.routineCount(), 0u);
}

// The outer body starts 20 routines in frame 1 and 20 more in frame 2, then ends. Each inner one
// runs once inside startRoutine, before the outer body goes on, and resumes at the end of the same
// frame.
TEST(Routine, RoutineStartedInsideARoutineRunsAtOnceThenWaitsItsTurn) {
    SceneRig rig;
    SceneProbe& a = probe(rig.scene().createObject("A"), "a");
    a.onStartDo = [](SceneProbe& self) {
        Scene& s = self.scene();
        self.startRoutine([&self, &s, n = 0]() mutable {
            if (n++ == 0) return Wait::nextFrame();
            // Enough new routines to move the routine list while this body runs.
            for (int i = 0; i < 20; ++i)
                self.startRoutine([&s, i, m = 0]() mutable {
                    if (m++ == 0) {
                        // Only the first of each batch writes to the log, which keeps the expected
                        // list short.
                        if (i == 0) record(at(s, "inner began"));
                        return Wait::endOfFrame();
                    }
                    if (i == 0) record(at(s, "inner resumed"));
                    return Wait::done();
                });
            record(at(s, "outer after starting"));
            // n is 2 in frame 1, which asks for another frame, and 3 in frame 2, which ends the
            // routine.
            return n < 3 ? Wait::nextFrame() : Wait::done();
        });
    };
    Scene& s = rig.start();
    rig.frames(3);
    Hooks seen;
    for (const auto& e : HookLog::shared().entries())
        if (e.rfind("a:", 0) != 0) seen.push_back(e);
    EXPECT_EQ(seen, (Hooks{"inner began 1", "outer after starting 1", "inner resumed 1", "inner began 2",
                           "outer after starting 2", "inner resumed 2"}));
    EXPECT_EQ(s.routineCount(), 0u);
}

}  // namespace
}  // namespace vt::test
