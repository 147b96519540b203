/*
 * Checks which numbered groups are visible after a level starts, as chosen by run counters kept in
 * the preferences. variantLevel builds a scene holding all the groups, w.load starts it, and
 * activeOf reads back which ones the controllers left active. The counters outlive the scene, so
 * within a test the result of one load depends on the loads before it.
 */
#include "flow/FlagsController.h"
#include "flow/WeaponsController.h"
#include "storage/PreferenceKeys.h"
#include "tests/flow/FlowWorld.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>

namespace vt {
namespace {

// Level 1 carries both controllers with their groups; level 2 only the flags controller.
void variantLevel(Scene& s, int index) {
    // The scope lasts until the function returns, on either path, so the slots are filled before
    // it closes.
    Scene::BuildScope scope(s);
    GameObject& root = s.createObject("Controllers");
    FlagsController& flags = root.add<FlagsController>();
    Ref<GameObject>* slots[] = {&flags.flagsGroup1, &flags.flagsGroup2, &flags.flagsGroup3, &flags.flagsGroup4,
                                &flags.ramp1,       &flags.ramp2,       &flags.ramp3,       &flags.ramp4};
    const char* names[] = {"Flags1", "Flags2", "Flags3", "Flags4", "Ramp1", "Ramp2", "Ramp3", "Ramp4"};
    // Slots and names are paired by index, so both arrays must keep the same order and length.
    for (int k = 0; k < 8; ++k) *slots[k] = Ref<GameObject>(&s.createObject(names[k]));
    if (index != 1) return;
    WeaponsController& weapons = root.add<WeaponsController>();
    Ref<GameObject>* groups[] = {&weapons.securityGroup1, &weapons.securityGroup2, &weapons.securityGroup3,
                                 &weapons.securityGroup4};
    for (int k = 0; k < 4; ++k) *groups[k] = Ref<GameObject>(&s.createObject("Security" + std::to_string(k + 1)));
}

// The active ones among "<prefix>1".."<prefix>4", as digits: "3" when only the third is active.
std::string activeOf(Scene& s, const std::string& prefix) {
    std::string out;
    for (int k = 1; k <= 4; ++k)
        if (s.find(prefix + std::to_string(k))) out += std::to_string(k);
    return out;
}

TEST(RunVariants, SuccessiveStartsCycleFlagLayoutsEveryRunAndSecurityGroupsEverySecondRun) {
    FlowWorld w(variantLevel);
    // One digit per run. The flags counter goes 1 to 4; the security counter goes 1 to 8 and two
    // values share a group, so run 5 shows flags 1 and security 3.
    const std::string flags = "123412341";
    const std::string security = "112233441";
    for (std::size_t run = 0; run < flags.size(); ++run) {
        SCOPED_TRACE(run);
        Scene& s = w.load(1);
        EXPECT_EQ(activeOf(s, "Flags"), flags.substr(run, 1));
        EXPECT_EQ(activeOf(s, "Ramp"), flags.substr(run, 1));
        EXPECT_EQ(activeOf(s, "Security"), security.substr(run, 1));
    }
    // Nine runs take the four-step counter round twice and the eight-step one round once; both
    // then stand at 1 again.
    EXPECT_EQ(w.prefs->getInt(PreferenceKeys::NextLevelLaunched), 1);
    EXPECT_EQ(w.prefs->getInt(PreferenceKeys::NewLevelLaunched), 1);
}

TEST(RunVariants, StoredCountersWrapAndAControllerMissingFromTheSceneKeepsItsCounter) {
    FlowWorld w(variantLevel);
    // 4 and 8 are the last values of the two cycles, so the next start has to wrap both to 1.
    w.prefs->setInt(PreferenceKeys::NextLevelLaunched, 4);
    w.prefs->setInt(PreferenceKeys::NewLevelLaunched, 8);
    w.load(1);
    EXPECT_EQ(w.find<FlagsController>()->NextLevel, 1);
    EXPECT_EQ(w.find<WeaponsController>()->NewLevel, 1);

    w.load(2);  // flags only
    EXPECT_EQ(w.prefs->getInt(PreferenceKeys::NextLevelLaunched), 2);
    EXPECT_EQ(w.prefs->getInt(PreferenceKeys::NewLevelLaunched), 1);

    // A tampered store still shows exactly one layout, also at the int's limits.
    for (int tampered : {-7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(tampered);
        w.prefs->setInt(PreferenceKeys::NextLevelLaunched, tampered);
        w.prefs->setInt(PreferenceKeys::NewLevelLaunched, tampered);
        Scene& s = w.load(1);
        // Adding one to the largest int would overflow; the expected outcome for all three values
        // is a restart at 1.
        EXPECT_EQ(activeOf(s, "Flags"), "1");
        EXPECT_EQ(activeOf(s, "Security"), "1");
        EXPECT_EQ(w.prefs->getInt(PreferenceKeys::NextLevelLaunched), 1);
        EXPECT_EQ(w.prefs->getInt(PreferenceKeys::NewLevelLaunched), 1);
    }
}

}  // namespace
}  // namespace vt
