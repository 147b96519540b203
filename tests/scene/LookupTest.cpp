// Finding objects by name, tag and behaviour type: active objects only.
#include "scene/SceneProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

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
    EXPECT_EQ(s.findWithTag("van"), nullptr);
    EXPECT_EQ(s.findOfType<SceneProbe>(), &playerProbe);
    EXPECT_THAT(s.findAllOfType<OtherProbe>(), ElementsAre(&otherProbe));

    box.setActive(true);
    EXPECT_EQ(s.find("Hidden"), &hidden);
    EXPECT_THAT(s.findAllWithTag("Van"), UnorderedElementsAre(&player, &hidden));
    EXPECT_THAT(s.findAllOfType<OtherProbe>(), UnorderedElementsAre(&otherProbe, &hiddenOther));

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
    o.setName("After");
    o.setTag("New");
    EXPECT_EQ(s.find("Before"), nullptr);
    EXPECT_EQ(s.find("After"), &o);
    EXPECT_EQ(s.findWithTag("Old"), nullptr);
    EXPECT_EQ(s.findWithTag("New"), &o);
    EXPECT_TRUE(s.findAllWithTag("Old").empty());
}

}  // namespace
}  // namespace vt::test
