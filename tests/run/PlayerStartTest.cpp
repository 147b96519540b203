// The van's start-up: the first-run count, the progress record, the flag count and full health.
#include "run/VanRig.h"

#include "platform/core/Culture.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "run/Player.h"
#include "storage/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <optional>

namespace vt {
namespace {

// Covers what the van sets up before its first step: the run counter in the preferences, level and
// flags from the progress file, the label, the health bar and the links to its body and steering
// buttons. Scene values and stored data have to be in place before rig.start(), as start-up reads
// them once. The last two tests take away the record or the scene references and check that the
// van still drives, with errors or warnings in the log. Log captures are created before the rig so
// that start-up messages are caught.
struct GameLevelCase {
    std::optional<int> stored;  // none: the key is absent
    int expected;
};

class GameLevelAtStart : public ::testing::TestWithParam<GameLevelCase> {};

// The counter goes up by one while it is below 2 and then stays: 1 becomes 2, while 2 and 7 are
// unchanged. An absent key counts as 0, and -3 becomes -2. Memory and the stored preference must
// agree.
TEST_P(GameLevelAtStart, CountsOnlyTheVeryFirstRuns) {
    VanRig rig;
    if (GetParam().stored) rig.prefs->setInt(PreferenceKeys::GameLevel, *GetParam().stored);
    rig.start();
    EXPECT_EQ(rig.van()->LevelsPlayed, GetParam().expected);
    EXPECT_EQ(rig.prefs->getInt(PreferenceKeys::GameLevel), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Player, GameLevelAtStart,
                         ::testing::Values(GameLevelCase{std::nullopt, 1}, GameLevelCase{0, 1}, GameLevelCase{1, 2},
                                           GameLevelCase{2, 2}, GameLevelCase{7, 7}, GameLevelCase{-3, -2}));

TEST(PlayerStart, LoadsTheRecordShowsTheCountAndFillsHealth) {
    VanRig rig;
    VanRig::writeProgress(3, 125);
    // Start-up refills health to the maximum, so a leftover value like this one must not survive
    // it.
    rig.van()->health.current = 5;
    rig.start();

    Player& van = *rig.van();
    EXPECT_EQ(van.Level, 3);
    EXPECT_EQ(van.wallet.yellowFlags, 125.0f);
    EXPECT_EQ(rig.flagCount->text, "125");
    EXPECT_EQ(van.health.current, 1000.0f);
    EXPECT_EQ(rig.bar->maxValue(), 1000.0f);
    EXPECT_EQ(rig.bar->value(), 1000.0f);
    EXPECT_EQ(rig.fill->color, Color(0, 1, 0));
    EXPECT_EQ(van.rigidBody(), rig.body());
    EXPECT_EQ(van.leftButton(), rig.left);
    EXPECT_EQ(van.rightButton(), rig.right);
    EXPECT_FALSE(van.boostRunning());
    // The countdown is filled at the start although no boost is running, so the first booster gets
    // its full time.
    EXPECT_EQ(van.boostTimeLeft(), van.TimeOut);
}

TEST(PlayerStart, WritesTheCountInTheCurrentCulture) {
    // German writes the decimal separator as a comma. The culture is created before the rig, so it
    // applies for the rig's whole life.
    ScopedCulture german("de-DE");
    VanRig rig;
    VanRig::writeProgress(1, 12.5f);
    rig.start();
    EXPECT_EQ(rig.flagCount->text, "12,5");
}

// The maximum set in the scene takes the place of the usual 1000 for the health, the bar's range
// and its value alike.
TEST(PlayerStart, TakesTheScenesMaximumHealth) {
    VanRig rig;
    rig.van()->health.maximum = 250;
    rig.start();
    EXPECT_EQ(rig.van()->health.current, 250.0f);
    EXPECT_EQ(rig.bar->maxValue(), 250.0f);
    EXPECT_EQ(rig.bar->value(), 250.0f);
}

// The usual flow writes the record earlier; a van that finds none still makes a playable run.
TEST(PlayerStart, WithoutARecordDrivesAtFullHealthAndTheFirstSaveCreatesIt) {
    LogCapture log;
    VanRig rig;
    rig.start();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Save file not found in "));
    EXPECT_FALSE(VanRig::progressExists());
    EXPECT_EQ(rig.flagCount->text, "0");
    EXPECT_EQ(rig.van()->health.current, 1000.0f);

    rig.frames(10);
    ASSERT_NE(rig.van(), nullptr);
    // Free of friction, ten steps would give 10 x 0.24 = 2.4, so this bound leaves room for the
    // ground while still proving that the van drives.
    EXPECT_GT(rig.body()->velocity().z, 1.0f);
    EXPECT_FALSE(VanRig::progressExists());

    rig.addTrigger("Flag", VanRig::kYellowTag, rig.vanObject()->transform().position());
    rig.frames(1);
    const auto stored = VanRig::readProgress();
    ASSERT_TRUE(stored);
    // With no record loaded, the level in memory is still 0, and the save writes that together
    // with the new flag.
    EXPECT_EQ(stored->Level, 0);
    EXPECT_EQ(stored->yellowFlag, 1.0f);
}

// Every level scene is expected to set the references; one that does not still runs, skipping
// the work of each missing piece with one warning for it.
TEST(PlayerStart, RunsWithEveryReferenceUnsetWarningOncePerField) {
    LogCapture log;
    VanRig rig;
    Player& van = *rig.van();
    van.currentYellowFlags.reset();
    van.healthBar.reset();
    van.blueShield.reset();
    van.redShield.reset();
    van.VanTag.reset();
    van.SpawnRedFlag = TemplateRef();
    van.ragPlayer = TemplateRef();
    van.RedPulse.reset();
    van.BluePulse.reset();
    van.YellowPulse.reset();
    van.RedFlagEffect.reset();
    van.BlueFlagEffect.reset();
    van.YellowFlagEffect.reset();
    van.PlayerDeathEffect.reset();
    van.gunSoundfx.reset();
    van.BlueButton.reset();
    van.RedButton.reset();
    // The van looks the steering buttons up at start, so they are made impossible to find by
    // switching them off instead of clearing a field.
    rig.leftButton->setActive(false);
    rig.rightButton->setActive(false);
    VanRig::writeProgress(1, 100);

    rig.frames(20);
    ASSERT_NE(rig.van(), nullptr);
    EXPECT_GT(rig.body()->velocity().z, 1.0f);
    van.GetShield();
    van.GetBullets();
    van.RedFlagPulseTrigger();
    // 100 - 50 for the shield - 20 for the bullets = 30: the purchases are paid and saved even
    // though their effects have nothing to act on.
    EXPECT_EQ(VanRig::readProgress()->yellowFlag, 30.0f);
    // The shield raised health to 1600, so the damage has to exceed that. The reference van must
    // not be used after the frames below, because its object is gone.
    van.TakeDamage(2000);
    rig.frames(2);
    EXPECT_EQ(rig.van(), nullptr);

    const auto warnings = log.messages(LogLevel::Warning);
    // Twenty frames and several calls ran into these unset fields, so a count of one shows that
    // the warning is not repeated.
    for (const char* field : {"healthBar", "blueShield", "joybutton", "joybutton2", "currentYellowFlags"}) {
        int mentions = 0;
        for (const auto& w : warnings)
            if (w.find(std::string(": ") + field + " ") != std::string::npos) ++mentions;
        // The search text ends in a space, which keeps a warning about joybutton2 from being
        // counted for joybutton.
        EXPECT_EQ(mentions, 1) << field;
    }
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Player on 'Player': healthBar is not set"));
}

}  // namespace
}  // namespace vt
