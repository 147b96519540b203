// Finding objects by name, tag and behaviour type: active objects only.
#include "scene/SceneProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Four things are set up: a sleeping double of the player made first, the player, an active object
// under an inactive parent, and a plain active object. Each look-up has a wrong candidate it must
// pass over.
TEST(Lookup, FindsActiveObjectsOnlyByNameTagAndType) {
    SceneRig rig;
    Scene& s = rig.scene();
    GameObject& asleep = s.createObject("Player");  // same name, inactive, made first
    asleep.setTag("Van");
    asleep.setActive(false);
    asleep.add<SceneProbe>();
    GameObject& player = s.createObject("Player");
    player.setTag("Van");
    SceneProbe& playerProbe = player.add<SceneProbe>();
    GameObject& box = s.createObject("Box");
    box.setActive(false);
    // Hidden keeps its own active flag. It drops out of the look-ups only because its parent Box
    // is inactive.
    GameObject& hidden = s.createObject("Hidden", &box);
    hidden.setTag("Van");
    OtherProbe& hiddenOther = hidden.add<OtherProbe>();
    GameObject& other = s.createObject("Other");
    OtherProbe& otherProbe = other.add<OtherProbe>();
    rig.start();

    EXPECT_EQ(s.find("Player"), &player);
    EXPECT_EQ(s.find("Hidden"), nullptr);
    EXPECT_EQ(s.find("Box"), nullptr);
    EXPECT_EQ(s.find("Nobody"), nullptr);
    EXPECT_EQ(s.findWithTag("Van"), &player);
    EXPECT_THAT(s.findAllWithTag("Van"), ElementsAre(&player));
    // Tags are compared with case, so "van" does not match "Van".
    EXPECT_EQ(s.findWithTag("van"), nullptr);
    // The sleeping double carries an earlier SceneProbe, so simply taking the first one made would
    // give the wrong answer here.
    EXPECT_EQ(s.findOfType<SceneProbe>(), &playerProbe);
    EXPECT_THAT(s.findAllOfType<OtherProbe>(), ElementsAre(&otherProbe));

    // Only the parent is switched on, and that alone must bring Hidden back into the look-ups by
    // name, tag and type.
    box.setActive(true);
    EXPECT_EQ(s.find("Hidden"), &hidden);
    // The place of a reactivated object in the list is left open, hence the unordered match.
    EXPECT_THAT(s.findAllWithTag("Van"), UnorderedElementsAre(&player, &hidden));
    EXPECT_THAT(s.findAllOfType<OtherProbe>(), UnorderedElementsAre(&otherProbe, &hiddenOther));

    // Now both objects called "Player" are inactive, so the name and the probe type have no active
    // match left.
    player.setActive(false);
    EXPECT_EQ(s.find("Player"), nullptr);
    EXPECT_EQ(s.findOfType<SceneProbe>(), nullptr);
}

TEST(Lookup, RenamedAndRetaggedObjectsAreFoundUnderTheirNewNames) {
    SceneRig rig;
    Scene& s = rig.scene();
    GameObject& o = s.createObject("Before");
    o.setTag("Old");
    rig.start();
    // Name and tag change after the scene has started, so anything remembered under the old ones
    // must stop matching.
    o.setName("After");
    o.setTag("New");
    EXPECT_EQ(s.find("Before"), nullptr);
    EXPECT_EQ(s.find("After"), &o);
    EXPECT_EQ(s.findWithTag("Old"), nullptr);
    EXPECT_EQ(s.findWithTag("New"), &o);
    EXPECT_TRUE(s.findAllWithTag("Old").empty());
}

TEST(Lookup, ComponentLookUpsByTypeSeeComponentsAddedAfterAMiss) {
    SceneRig rig;
    Scene& s = rig.scene();
    GameObject& o = s.createObject("Holder");
    rig.start();
    // The misses come first on purpose: if a miss were remembered, the components added next would
    // stay unseen.
    EXPECT_EQ(o.get<SceneProbe>(), nullptr);
    EXPECT_EQ(o.get<Behaviour>(), nullptr);
    OtherProbe& other = o.add<OtherProbe>();
    SceneProbe& first = o.add<SceneProbe>();
    o.add<SceneProbe>();
    // Asked twice: the answer the second time comes from what the first one found.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(o.get<SceneProbe>(), &first);
        EXPECT_EQ(o.get<OtherProbe>(), &other);
        EXPECT_EQ(o.get<Behaviour>(), &other);  // a base type: the first component that is one
    }
    // get() gives the first of two probes, while getAll() must give both.
    EXPECT_EQ(o.getAll<SceneProbe>().size(), 2u);
}

// Of 60 objects the 20 with i divisible by 3 are kept and 40 are doomed. A frame runs after every
// tenth removal, so the type look-up must give 50, 40, 30 and 20 probes in turn.
TEST(Lookup, SurvivorsKeepTheirPlaceAndHooksWhileMostOfASceneIsRemoved) {
    SceneRig rig;
    Scene& s = rig.scene();
    std::vector<GameObject*> kept;
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 60; ++i) {
        GameObject& o = s.createObject(i % 3 == 0 ? "Kept" : "Doomed");
        probe(o, "p" + std::to_string(i));
        (i % 3 == 0 ? kept : doomed).push_back(&o);
    }
    rig.start();
    // Removed over several frames, so that the lists are closed up in between.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        doomed[i]->destroy();
        if (i % 10 != 9) continue;
        rig.engine.frame(0.02f);
        // Asked between removals: the type look-up keeps what it found across the closing up.
        EXPECT_EQ(s.findAllOfType<SceneProbe>().size(), 60 - (i + 1));
    }
    rig.engine.frame(0.02f);
    EXPECT_EQ(s.objectCount(), kept.size());
    EXPECT_EQ(s.allObjects(), kept);  // creation order
    EXPECT_EQ(s.find("Doomed"), nullptr);
    EXPECT_EQ(s.find("Kept"), kept.front());
    // Emptied so that the counts below cover exactly one frame.
    HookLog::shared().clear();
    rig.engine.frame(0.02f);
    EXPECT_EQ(HookLog::shared().count("p0:frame"), 1);
    // p57 is the last kept object (57 = 3 * 19), so both ends of the closed-up list still get
    // their hook.
    EXPECT_EQ(HookLog::shared().count("p57:frame"), 1);
    EXPECT_EQ(HookLog::shared().count("p1:frame"), 0);
    s.createObject("Later").add<OtherProbe>();
    EXPECT_EQ(s.findAllOfType<OtherProbe>().size(), 1u);
    SceneProbe& latest = s.createObject("Latest").add<SceneProbe>();
    // Vector equality checks order too: the survivors in creation order, then the probe added
    // last.
    std::vector<SceneProbe*> probes;
    probes.reserve(kept.size() + 1);
    for (GameObject* o : kept) probes.push_back(o->get<SceneProbe>());
    probes.push_back(&latest);
    EXPECT_EQ(s.findAllOfType<SceneProbe>(), probes);
}

}  // namespace
}  // namespace vt::test
