/*
 * Drives a checkpoint through a small simulated level and watches the stored preferences and the
 * active state of four objects. Entering with the right tag records the next level at once and
 * starts a countdown; the interface is swapped when it ends. Trigger entries are delivered by
 * calling the handler directly, so the tests control time by counting frames and do not rely on
 * physics contacts.
 */
#include "flow/CheckPoint.h"
#include "platform/physics/BoxCollider.h"
#include "storage/PreferenceKeys.h"
#include "tests/flow/FlowWorld.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Every level holds a checkpoint for the tag "Van", a van-tagged collider and three canvases.
struct CheckPointLevel {
    FlowWorld world{[](Scene& s, int) {
        Scene::BuildScope scope(s);
        GameObject& finish = s.createObject("Finish");
        CheckPoint& cp = finish.add<CheckPoint>();
        cp.strTag = "Van";
        GameObject& result = s.createObject("Result");
        // Starts inactive, so that its activation at the end of the countdown can be seen.
        result.setActive(false);
        cp.canvasObject = Ref<GameObject>(&result);
        cp.canvasObject2 = Ref<GameObject>(&s.createObject("Hud"));
        cp.canvasOne = Ref<GameObject>(&s.createObject("Retry"));
        cp.GM = Ref<GameObject>(&s.createObject("GM"));
        s.createObject("Van").setTag("Van");
        s.find("Van")->add<BoxCollider>();
        s.createObject("Rock").setTag("Rock");
        s.find("Rock")->add<BoxCollider>();
    }};

    CheckPoint& checkpoint() { return *world.find<CheckPoint>(); }
    void enter(const char* name) {
        checkpoint().onTriggerEnter(*world.engine.activeScene()->find(name)->get<Collider>());
    }
    // Also returns false when no object has the name, so a misspelt name looks like an inactive
    // object.
    bool active(const char* name) {
        for (GameObject* o : world.engine.activeScene()->allObjects())
            if (o->name() == name) return o->activeSelf();
        return false;
    }
};

TEST(CheckPoint, RecordsTheNextLevelWithTheOneWrapFromTheLastLevelToTheFirst) {
    const std::pair<int, int> cases[] = {{1, 2}, {16, 17}, {17, 1}, {5, 6}};
    for (auto [finished, next] : cases) {
        SCOPED_TRACE(finished);
        // A new world for each case keeps the recorded level of one case from reaching the next.
        CheckPointLevel l;
        l.world.load(finished);
        l.enter("Van");
        EXPECT_EQ(l.world.prefs->getInt(PreferenceKeys::SavedScene), next);
        EXPECT_EQ(l.checkpoint().recordedScene(), next);
    }
}

TEST(CheckPoint, IgnoresOtherTagsAndSwapsTheInterfaceAfterTwoSecondsEveryFrame) {
    CheckPointLevel l;
    l.world.load(3);
    l.enter("Rock");
    EXPECT_FALSE(l.world.prefs->hasKey(PreferenceKeys::SavedScene));
    EXPECT_FALSE(l.checkpoint().counting());

    l.enter("Van");
    // 99 frames of 0.02 s make 1.98 s, just short of the swap.
    l.world.frames(99);
    EXPECT_FALSE(l.active("Result"));
    EXPECT_TRUE(l.active("Hud"));
    l.world.frames(1);  // 100 frames of 0.02 s: two seconds
    EXPECT_TRUE(l.active("Result"));
    EXPECT_FALSE(l.active("Hud"));
    EXPECT_FALSE(l.active("Retry"));
    EXPECT_FALSE(l.active("GM"));

    // Whatever turns them back, the next frame swaps them again.
    for (GameObject* o : l.world.engine.activeScene()->allObjects())
        if (o->name() == "Retry" || o->name() == "Hud") o->setActive(true);
    l.world.frames(1);
    EXPECT_FALSE(l.active("Retry"));
    EXPECT_FALSE(l.active("Hud"));
}

TEST(CheckPoint, ASecondEntryDuringTheCountdownNeitherRestartsItNorStoresAnotherLevel) {
    CheckPointLevel l;
    l.world.load(4);
    l.enter("Van");
    l.world.frames(60);
    // Overwrites the stored 5, so finding it again shows that the second entry wrote the same next
    // level.
    l.world.prefs->setInt(PreferenceKeys::SavedScene, 0);
    l.enter("Van");
    EXPECT_EQ(l.world.prefs->getInt(PreferenceKeys::SavedScene), 5);
    // 60 + 40 frames reach two seconds counted from the first entry. Had the second one restarted
    // the countdown, only 0.8 s would have passed.
    l.world.frames(40);
    EXPECT_TRUE(l.active("Result"));
}

}  // namespace
}  // namespace vt
