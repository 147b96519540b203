// Creation and start hooks: across a scene load, for objects activated later, for spawned copies,
// for disabled behaviours and for behaviours attached to a running scene.
#include "scene/SceneProbe.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using Hooks = std::vector<std::string>;

// Creation runs through the whole scene before the first start hook, a parent's behaviours before
// its child's. A disabled behaviour is created but not started; one on an inactive object, or
// under an inactive parent, gets neither.
TEST(Lifecycle, SceneLoadRunsEveryCreationHookBeforeAnyStartAndSkipsInactiveObjects) {
    SceneRig rig;
    Scene& s = rig.scene();
    GameObject& a = s.createObject("A");
    probe(a, "a");
    probe(a, "a2");
    probe(s.createObject("B", &a), "b");
    probe(s.createObject("C"), "c");
    GameObject& hidden = s.createObject("Hidden");
    hidden.setActive(false);
    probe(hidden, "hidden");
    probe(s.createObject("UnderHidden", &hidden), "under");
    probe(s.createObject("Disabled"), "off").enabled = false;

    rig.start();
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"a:create", "a2:create", "b:create", "c:create", "off:create",
                                                  "a:start", "a2:start", "b:start", "c:start"}));

    // Further frames show that the missing hooks are withheld and not merely late.
    rig.frames(3);
    EXPECT_TRUE(HookLog::shared().of("hidden").empty());
    EXPECT_TRUE(HookLog::shared().of("under").empty());
    EXPECT_EQ(HookLog::shared().of("off"), Hooks{"off:create"});
}

TEST(Lifecycle, ObjectActivatedLaterIsCreatedAtActivationAndStartedBeforeItsNextStep) {
    SceneRig rig;
    Scene& s = rig.scene();
    // Later is made before A, yet d and g come after a in the steps below: here the order follows
    // activation, not the place in the scene.
    GameObject& later = s.createObject("Later");
    SceneProbe& a = probe(s.createObject("A"), "a");
    later.setActive(false);
    probe(later, "d");
    probe(s.createObject("Child", &later), "g");
    a.onStepDo = [&](SceneProbe& self) {
        // Limits the activation to the first of the frame's two steps.
        if (self.scene().stepCount() != 1) return;
        record("activating");
        later.setActive(true);
        record("activated");
    };
    rig.start();
    HookLog::shared().clear();

    rig.frames(1, 0.04f);  // two steps
    // setActive() runs the creation hooks before it returns, so they lie between "activating" and
    // "activated". The start hooks wait until just before the second step, and d and g take no
    // part in the first.
    EXPECT_EQ(HookLog::shared().entries(),
              (Hooks{"a:step", "activating", "d:create", "g:create", "activated", "d:start", "g:start", "a:step",
                     "d:step", "g:step", "a:frame", "d:frame", "g:frame"}));

    // Switching it off and on again neither creates nor starts it a second time.
    later.setActive(false);
    HookLog::shared().clear();
    rig.frames(1);
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"a:step", "a:frame"}));
    later.setActive(true);
    rig.frames(1);
    EXPECT_EQ(HookLog::shared().count("d:create"), 0);
    EXPECT_EQ(HookLog::shared().count("d:start"), 0);
    EXPECT_EQ(HookLog::shared().count("d:step"), 1);
}

TEST(Lifecycle, SpawnedCopyIsCreatedDuringTheSpawnAndStartedBeforeItsNextStepOrFrame) {
    struct Case {
        const char* when;
        int frames;
        Hooks expected;
    };
    // A spawn in the first step leaves a second step in the same frame, so t starts there and also
    // gets that frame's hook. A spawn in the frame hook comes after both steps, so t starts with
    // the next frame's first step and gets no frame hook in the frame that spawned it.
    const Case cases[] = {
        {"step", 1, {"a:step", "spawning", "t:create", "spawned", "t:start", "a:step", "t:step", "a:frame", "t:frame"}},
        {"frame",
         2,
         {"a:step", "a:step", "a:frame", "spawning", "t:create", "spawned", "t:start", "a:step", "t:step", "a:step",
          "t:step", "a:frame", "t:frame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        SceneRig rig;
        auto tpl = rig.engine.createTemplate("Spark");
        probe(tpl->root(), "t");
        SceneProbe& a = probe(rig.scene().createObject("A"), "a");
        bool done = false;
        auto spawnOnce = [&](SceneProbe& self) {
            // The step hook runs twice in a 0.04 s frame and would otherwise spawn a copy each
            // time.
            if (done) return;
            done = true;
            record("spawning");
            self.scene().spawn(*tpl, Vec3{});
            record("spawned");
        };
        (std::string(c.when) == "step" ? a.onStepDo : a.onFrameDo) = spawnOnce;
        rig.start();
        EXPECT_EQ(HookLog::shared().entries(), (Hooks{"a:create", "a:start"}));  // the prototype runs nothing
        HookLog::shared().clear();

        rig.frames(c.frames, 0.04f);
        EXPECT_EQ(HookLog::shared().entries(), c.expected);
    }
}

// Being disabled holds back the start hook but not the creation hook. The start is owed until the
// behaviour is first enabled and is then used up, so switching it off and on later brings no
// second one.
TEST(Lifecycle, DisabledBehaviourStartsOnceWhenFirstEnabled) {
    SceneRig rig;
    SceneProbe& h = probe(rig.scene().createObject("H"), "h");
    h.enabled = false;
    rig.start();
    rig.frames(2);
    EXPECT_EQ(HookLog::shared().entries(), Hooks{"h:create"});

    HookLog::shared().clear();
    h.enabled = true;
    rig.frames(1);
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"h:start", "h:step", "h:frame"}));

    HookLog::shared().clear();
    h.enabled = false;
    rig.frames(1);
    h.enabled = true;
    rig.frames(1);
    // The disabled frame logs nothing, so both entries come from the frame after it.
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"h:step", "h:frame"}));
}

// Once the scene runs, attaching a behaviour calls its creation hook before probe() returns,
// whereas before the start it would wait for the scene load.
TEST(Lifecycle, BehaviourAttachedInARunningSceneIsCreatedAtOnce) {
    SceneRig rig;
    GameObject& existing = rig.scene().createObject("Existing");
    probe(existing, "first");
    Scene& s = rig.start();
    HookLog::shared().clear();

    probe(existing, "added");
    // An object made in code while the scene runs, rather than spawned from a template.
    GameObject& made = s.createObject("Made");
    probe(made, "made");
    probe(s.createObject("MadeChild", &made), "madeChild");
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"added:create", "made:create", "madeChild:create"}));

    HookLog::shared().clear();
    rig.frames(1);
    // The three pending starts run before any step hook, even that of "first", which was attached
    // earlier and had already started.
    EXPECT_EQ(HookLog::shared().entries(),
              (Hooks{"added:start", "made:start", "madeChild:start", "first:step", "added:step", "made:step",
                     "madeChild:step", "first:frame", "added:frame", "made:frame", "madeChild:frame"}));
}

}  // namespace
}  // namespace vt::test
