// The yellow-flag currency: purchases, the reward, the first-run grant and the red-flag pulse,
// called by name as the scene's buttons call them, against the progress file.
#include "run/VanRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Culture.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "run/AllocateReward.h"
#include "run/Player.h"
#include "run/VansBullets.h"
#include "run/VansShield.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Checks the van's flag currency by comparing three places that can differ: the count in memory,
// the progress file and the number on screen. Tests write a record, start the rig, often change
// the record or the memory afterwards so the two disagree, and then run an operation. Which value
// survives shows whether the operation reloaded the file or trusted memory. The last group presses
// the button behaviours that forward to the van, first while it exists and then after its death.
void call(Component& target, const std::string& op) {
    std::string error;
    // A fatal assertion returns from this helper only, so the calling test carries on after a
    // failed call.
    ASSERT_TRUE(TypeRegistry::call(target, op, {}, &error)) << error;
}

struct PurchaseCase {
    const char* op;
    float stored;  // written to the file after start: the purchase must reload it
    bool buys;
    // Expected in memory and in the file alike, also when the purchase is refused.
    float left;
};

class Purchase : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(Purchase, ReloadsTheCountAndBuysOnlyAtThePrice) {
    const auto c = GetParam();
    const bool shield = std::string(c.op) == "GetShield";
    VanRig rig;
    // The van starts with 0 flags in memory and the real count is written only after that, so a
    // purchase can succeed only by reading the file again.
    VanRig::writeProgress(3, 0);
    rig.start();
    VanRig::writeProgress(3, c.stored);
    call(*rig.van(), c.op);

    Player& van = *rig.van();
    EXPECT_EQ(van.wallet.yellowFlags, c.left);
    const auto stored = VanRig::readProgress();
    EXPECT_EQ(stored->yellowFlag, c.left);
    EXPECT_EQ(stored->Level, 3);
    // A refused purchase still reloads the count but leaves the display: with 49 stored, memory
    // holds 49 and the label keeps the 0 from the start.
    EXPECT_EQ(rig.flagCount->text, c.buys ? Culture::current().formatFloat(c.left) : "0");
    // A shield adds 600 health without a cap at the maximum, so a van at 1000 reaches 1600.
    EXPECT_EQ(van.health.current, shield && c.buys ? 1600.0f : 1000.0f);
    EXPECT_EQ(rig.blueSound->playCount(), shield && c.buys ? 1 : 0);
    EXPECT_EQ(rig.countWithTag(VanRig::kRedFlagTag), !shield && c.buys ? 1 : 0);
    EXPECT_EQ(rig.redSound->playCount(), !shield && c.buys ? 1 : 0);
    EXPECT_EQ(rig.gunSound->activeSelf(), !shield && c.buys);
    // Buying bullets plays the red sound and turns the gun sound on, but the pulse effect belongs
    // to RedFlagPulseTrigger alone among the operations tested here.
    EXPECT_EQ(rig.redPulse->playRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Player, Purchase,
    ::testing::Values(PurchaseCase{"GetShield", 49, false, 49}, PurchaseCase{"GetShield", 50, true, 0},
                      PurchaseCase{"GetShield", 130, true, 80}, PurchaseCase{"GetBullets", 19, false, 19},
                      PurchaseCase{"GetBullets", 20, true, 0}, PurchaseCase{"GetBullets", 20.5f, true, 0.5f}));

TEST(PlayerPurchase, AShieldAtFullHealthShowsAFullBarAndTheBlueShield) {
    VanRig rig;
    VanRig::writeProgress(1, 50);
    rig.start();
    rig.van()->GetShield();
    EXPECT_EQ(rig.van()->health.current, 1600.0f);
    EXPECT_EQ(rig.bar->normalizedValue(), 1.0f);
    // The purchase changes health at once, but the shield object follows it in the van's physics
    // step, so one frame has to pass.
    rig.frames(1);
    EXPECT_TRUE(rig.blueShield->activeSelf());
}

TEST(PlayerPurchase, TheRedFlagAppearsWhereTheVanIs) {
    VanRig rig;
    VanRig::writeProgress(1, 20);
    rig.frames(10);
    // No frame runs between this reading and the purchase, so the spawned flag must match the
    // position exactly.
    const Vec3 at = rig.vanObject()->transform().position();
    rig.van()->GetBullets();
    const auto flags = rig.scene().findAllWithTag(VanRig::kRedFlagTag);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0]->transform().position(), at);
}

TEST(PlayerCurrency, TheRewardAddsFiftyToTheStoredCount) {
    VanRig rig;
    VanRig::writeProgress(2, 7);
    rig.start();
    // Memory is made to disagree with the file: 7 stored + 50 = 57 shows that the 500 is
    // discarded.
    rig.van()->wallet.yellowFlags = 500;
    call(*rig.van(), "GetReward");
    EXPECT_EQ(rig.van()->wallet.yellowFlags, 57.0f);
    EXPECT_EQ(VanRig::readProgress()->yellowFlag, 57.0f);
    EXPECT_EQ(rig.flagCount->text, "7") << "the reward leaves the display alone";
    EXPECT_EQ(rig.yellowSound->playCount(), 0);
}

// The opposite of the reward: the file's 9 and 99 are ignored. Two calls take level 3 to 5 and 5
// flags to 25, so the grant is repeatable and builds on what the previous call left in memory.
TEST(PlayerCurrency, TheFirstRunGrantTakesTheValuesInMemory) {
    VanRig rig;
    rig.start();
    VanRig::writeProgress(9, 99);
    rig.van()->Level = 3;
    rig.van()->wallet.yellowFlags = 5;
    call(*rig.van(), "GetSavePlayer");
    call(*rig.van(), "GetSavePlayer");
    const auto stored = VanRig::readProgress();
    EXPECT_EQ(stored->Level, 5);
    EXPECT_EQ(stored->yellowFlag, 25.0f);
    EXPECT_EQ(rig.flagCount->text, "0");
}

TEST(PlayerCurrency, WithoutARecordPurchasesAndTheRewardChangeNothing) {
    VanRig rig;
    rig.start();
    // Enough for either purchase, so it is the absent record that stops them and not the price.
    rig.van()->wallet.yellowFlags = 100;
    for (const char* op : {"GetShield", "GetBullets", "GetReward"}) call(*rig.van(), op);
    EXPECT_FALSE(VanRig::progressExists());
    EXPECT_EQ(rig.van()->wallet.yellowFlags, 100.0f);
    EXPECT_EQ(rig.van()->health.current, 1000.0f);
    EXPECT_EQ(rig.countWithTag(VanRig::kRedFlagTag), 0);
}

TEST(PlayerCurrency, TheRedFlagPulsePlaysItsEffectsAndSavesNothing) {
    VanRig rig;
    rig.start();
    call(*rig.van(), "RedFlagPulseTrigger");
    EXPECT_EQ(rig.redPulse->playRequests(), 1);
    EXPECT_EQ(rig.redSound->playCount(), 1);
    EXPECT_TRUE(rig.gunSound->activeSelf());
    EXPECT_FALSE(VanRig::progressExists());
}

// ---- the three buttons ----

struct ButtonCase {
    const char* op;
    float after;  // the stored count after a press, from 100
};

class VanButton : public ::testing::TestWithParam<ButtonCase> {};

// Returns the base type so the operation can be called by name. A name other than the first two
// gets AllocateReward, so a new button case needs its own branch here.
Component& addButtonBehaviour(GameObject& o, const std::string& op) {
    if (op == "GetVansShield") return o.add<VansShield>();
    if (op == "GetVansBulletsB") return o.add<VansBullets>();
    return o.add<AllocateReward>();
}

TEST_P(VanButton, CallsTheVanAndDoesNothingOnceItIsGone) {
    VanRig rig;
    VanRig::writeProgress(1, 100);
    Component& button = addButtonBehaviour(rig.scene().createObject("Buttons"), GetParam().op);
    rig.frames(1);
    call(button, GetParam().op);
    EXPECT_EQ(VanRig::readProgress()->yellowFlag, GetParam().after);

    // Damage alone does not remove the van; the next physics step finds its health used up, and
    // the object is gone when that frame ends.
    rig.van()->TakeDamage(5000);
    rig.frames(1);
    ASSERT_EQ(rig.van(), nullptr);
    // The record is put back to 100 so that any change made by the second press would show.
    VanRig::writeProgress(1, 100);
    call(button, GetParam().op);
    EXPECT_EQ(VanRig::readProgress()->yellowFlag, 100.0f);
    // The one flag here was spawned by the first press and outlives the van. A press that still
    // worked would make it two.
    EXPECT_EQ(rig.countWithTag(VanRig::kRedFlagTag), std::string(GetParam().op) == "GetVansBulletsB" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Player, VanButton,
                         ::testing::Values(ButtonCase{"GetVansShield", 50}, ButtonCase{"GetVansBulletsB", 80},
                                           ButtonCase{"GetRewardAllocated", 150}));

}  // namespace
}  // namespace vt
