// A behaviour's step on a reference it may lack: done on what the reference points at, or skipped
// with one warning per field however often it is asked, also once the object is gone.
#include "scene/SceneProbe.h"

#include "platform/core/Log.h"
#include "platform/scene/MissingReferenceWarning.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TEST(MissingReference, AStepActsOnItsTargetOrWarnsOnceAndSkips) {
    SceneRig rig;
    Scene& s = rig.scene();
    GameObject& holder = s.createObject("Holder");
    SceneProbe& owner = holder.add<SceneProbe>();
    GameObject& lamp = s.createObject("Lamp");
    rig.start();
    MissingReferenceWarning missing;
    Ref<GameObject> target(&lamp);
    LogCapture cap;

    EXPECT_TRUE(missing.setActive(owner, target, "lamp", false));
    EXPECT_FALSE(lamp.activeSelf());
    int renamed = 0;
    EXPECT_TRUE(missing.actOn(owner, target, "lamp", [&](GameObject& o) {
        o.setName("Lit");
        ++renamed;
    }));
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(lamp.name(), "Lit");

    const Ref<GameObject> unset;
    lamp.destroy();
    rig.frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(missing.setActive(owner, unset, "spare", true));
        EXPECT_FALSE(missing.actOn(owner, target, "lamp", [&](GameObject&) { ++renamed; }));
    }
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(cap.count(LogLevel::Warning, "SceneProbe on 'Holder': spare is not set; skipping it"), 1);
    EXPECT_EQ(cap.count(LogLevel::Warning, "SceneProbe on 'Holder': lamp is not set; skipping it"), 1);
    EXPECT_EQ(cap.messages(LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace vt::test
