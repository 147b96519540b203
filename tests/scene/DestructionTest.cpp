// Deferred destruction: a destroyed object is still found until the end of the frame, gets no
// further hooks, takes its children with it, and every handle to it reads as gone afterwards.
#include "scene/SceneProbe.h"

#include <gtest/gtest.h>

#include <utility>

namespace vt::test {
namespace {

using Hooks = std::vector<std::string>;

TEST(Destruction, ObjectIsFoundUntilTheEndOfTheFrameGetsNoFurtherHooksAndIsGoneAfterwards) {
    SceneRig rig;
    Scene& s = rig.scene();
    SceneProbe& a = probe(s.createObject("A"), "a");
    GameObject& enemy = s.createObject("B");
    enemy.setTag("Enemy");
    SceneProbe& b = probe(enemy, "b");
    SceneProbe& b2 = probe(enemy, "b2");
    GameObject& child = s.createObject("C", &enemy);
    probe(child, "c");
    a.target = Ref<GameObject>(enemy);
    a.partner = Ref<SceneProbe>(b2);
    const Ref<GameObject> childRef(child);

    // The object is destroyed in the middle of its own hook, which still runs to its end. b2 sits
    // on the same object and comes later in the step, so it gets no step at all, and neither does
    // the child.
    b.onStepDo = [](SceneProbe& self) {
        if (self.object().pendingDestroy()) return;
        self.object().destroy();
        record("b:rest of the hook");
    };
    // This runs after both steps of the frame, when B is already marked but not yet removed, so
    // every look-up and handle must still reach it.
    a.onFrameDo = [&](SceneProbe& self) {
        Scene& scene = self.scene();
        // The references captured here are valid only in the first frame. Without this check the
        // later frame would touch objects that have been removed.
        if (scene.frameCount() != 1) return;
        EXPECT_EQ(scene.find("B"), &enemy);
        EXPECT_EQ(scene.findWithTag("Enemy"), &enemy);
        EXPECT_EQ(scene.find("C"), &child);
        // The four are a, b, b2 and the child's c.
        EXPECT_EQ(scene.findAllOfType<SceneProbe>().size(), 4u);
        EXPECT_FALSE(self.target.gone());
        EXPECT_FALSE(self.partner.gone());
        // Destroying again, or destroying a child of it, changes nothing.
        enemy.destroy();
        child.destroy();
    };
    rig.start();
    // Drops what start-up logged, so that only the frame's own hooks are compared.
    HookLog::shared().clear();

    rig.frames(1, 0.04f);  // two steps
    // The second step and the frame hook reach only a. Removal then goes through the object's
    // components in order before those of its child.
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"a:step", "b:step", "b:rest of the hook", "a:step", "a:frame",
                                                  "b:removed", "b2:removed", "c:removed"}));
    EXPECT_EQ(s.find("B"), nullptr);
    EXPECT_EQ(s.findWithTag("Enemy"), nullptr);
    EXPECT_TRUE(s.findAllWithTag("Enemy").empty());
    EXPECT_EQ(s.find("C"), nullptr);
    EXPECT_TRUE(a.target.gone());
    EXPECT_TRUE(a.partner.gone());
    EXPECT_TRUE(childRef.gone());
    EXPECT_EQ(a.target.get(), nullptr);
    EXPECT_EQ(s.objectCount(), 1u);
    EXPECT_EQ(s.findAllOfType<SceneProbe>(), std::vector<SceneProbe*>{&a});

    HookLog::shared().clear();
    rig.frames(1);
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"a:step", "a:frame"}));
}

// Covers both ways into a scene: an object placed before the start and a copy spawned from a
// template into a running scene.
TEST(Destruction, ObjectDestroyedInItsCreationHookRunsNothingMore) {
    auto destroySelf = [](SceneProbe& self) { self.object().destroy(); };

    SceneRig rig;
    GameObject& x = rig.scene().createObject("X");
    probe(x, "x1", destroySelf);
    probe(x, "x2");
    probe(rig.scene().createObject("Y", &x), "y");
    auto tpl = rig.engine.createTemplate("Doomed");
    probe(tpl->root(), "t1").onCreateDo = destroySelf;
    probe(tpl->root(), "t2");

    Scene& s = rig.start();
    // The spawned copy is destroyed before spawn returns, yet the reference stays usable until the
    // frame ends. It must not be touched after the frames below.
    GameObject& copy = s.spawn(*tpl, Vec3{});
    EXPECT_TRUE(copy.pendingDestroy());
    rig.frames(2);
    // Only x1 and t1 get their creation hook. The others are still told of their removal, so a
    // removal hook cannot count on the creation hook having run.
    EXPECT_EQ(HookLog::shared().entries(),
              (Hooks{"x1:create", "t1:create", "x1:removed", "x2:removed", "y:removed", "t1:removed", "t2:removed"}));
    EXPECT_EQ(s.objectCount(), 0u);
}

TEST(Destruction, ObjectsPutUnderADestroyedObjectOrMovedOutOfItLeaveNothingDangling) {
    SceneRig rig;
    Scene& s = rig.scene();
    GameObject& doomed = s.createObject("Doomed");
    GameObject& moved = s.createObject("Moved", &doomed);
    GameObject& keeper = s.createObject("Keeper");
    keeper.transform().setPosition({1, 0, 0});
    SceneProbe& a = probe(s.createObject("A"), "a");
    bool done = false;
    a.onFrameDo = [&](SceneProbe& self) {
        // Lets the body run once only; in a later frame doomed and moved would no longer exist.
        if (std::exchange(done, true)) return;
        doomed.destroy();
        // Destroying the parent has already claimed its children, so moving one out afterwards
        // does not save it.
        moved.setParent(&keeper);
        probe(self.scene().createObject("Late", &doomed), "late");
    };
    rig.start();
    rig.frames(1);

    EXPECT_EQ(s.find("Doomed"), nullptr);
    EXPECT_EQ(s.find("Late"), nullptr);
    EXPECT_EQ(s.find("Moved"), nullptr);
    // An object created under a destroyed parent shares its fate: it gets no creation, step or
    // frame hook, only the removal.
    EXPECT_EQ(HookLog::shared().of("late"), (Hooks{"late:removed"}));
    // The new parent must have let go of the moved child, or its list would point to a removed
    // object.
    EXPECT_TRUE(keeper.children().empty());
    std::vector<std::string> left;
    for (GameObject* o : s.allObjects()) left.push_back(o->name());
    EXPECT_EQ(left, (Hooks{"Keeper", "A"}));
    // Further frames would stumble over anything left behind in the scene's lists.
    rig.frames(2);
    EXPECT_EQ(s.objectCount(), 2u);
}

// Destroys another object when its own object leaves the scene.
class TakesOtherAlong : public Component {
public:
    // A handle and not a plain pointer, so if the other object has gone first, nothing happens.
    Ref<GameObject> other;
    void onRemoved() override {
        if (GameObject* o = other.get()) o->destroy();
    }
};

TEST(Destruction, ObjectDestroyedWhileRemovalRunsGoesAtTheEndOfTheNextFrame) {
    SceneRig rig;
    Scene& s = rig.scene();
    GameObject& first = s.createObject("First");
    GameObject& second = s.createObject("Second");
    probe(second, "second");
    first.add<TakesOtherAlong>().other = Ref<GameObject>(second);
    rig.start();
    first.destroy();
    HookLog::shared().clear();

    // The removal at the end of this frame destroys Second, which has already had its step and
    // frame hooks. It is too late for the same round of removals and waits for the next.
    rig.frames(1);
    EXPECT_EQ(s.find("First"), nullptr);
    EXPECT_EQ(s.find("Second"), &second);  // still found until its own frame ends
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"second:step", "second:frame"}));

    HookLog::shared().clear();
    rig.frames(1);
    // Already marked when this frame begins, Second gets no step or frame hook, only its removal.
    EXPECT_EQ(HookLog::shared().entries(), (Hooks{"second:removed"}));
    EXPECT_EQ(s.objectCount(), 0u);
    rig.frames(1);
}

// Made by a removal hook under the object being removed, with a child of its own: once its
// parent is gone it stands at its own place in the world and is as active as its own flag says.
struct Made {
    // Handles, so the test can tell after the frame whether the two objects still exist.
    Ref<GameObject> late, below;
};
class MakesOneOnRemoval : public Component {
public:
    // Not owned; it must be set before the object is removed, because the hook writes through it
    // unchecked.
    Made* made = nullptr;
    void onRemoved() override {
        GameObject& late = object().scene().createObject("Late", &object());
        late.transform().setLocalPosition({1, 0, 0});
        GameObject& below = object().scene().createObject("LateChild", &late);
        below.transform().setLocalPosition({1, 0, 0});
        // 10 for the doomed object plus 1 for each of the two levels below it.
        EXPECT_NEAR(below.transform().position().x, 12, 1e-5f);  // under its first parent
        EXPECT_FALSE(below.activeInScene());
        made->late = Ref<GameObject>(late);
        made->below = Ref<GameObject>(below);
    }
};

TEST(Destruction, AnObjectMadeUnderOneBeingRemovedStandsOnItsOwnAfterwards) {
    SceneRig rig;
    Scene& s = rig.scene();
    GameObject& doomed = s.createObject("Doomed");
    doomed.transform().setPosition({10, 0, 0});
    // An inactive parent makes the new objects inactive too, so their becoming active later shows
    // that they no longer depend on it.
    doomed.setActive(false);
    Made made;
    doomed.add<MakesOneOnRemoval>().made = &made;
    rig.start();
    doomed.destroy();
    rig.frames(1);
    // Also proves that the removal hook ran although its object was inactive.
    ASSERT_TRUE(made.below);
    EXPECT_EQ(made.late->parent(), nullptr);
    // The local positions are kept and the lost parent's 10 drops out: 1 + 1 = 2, not 12.
    EXPECT_NEAR(made.below->transform().position().x, 2, 1e-5f);
    EXPECT_TRUE(made.below->activeInScene());
    // One more frame runs with the two newcomers as ordinary members of the scene.
    rig.frames(1);
}

}  // namespace
}  // namespace vt::test
