// The reward screen against a clock the test moves: the first start, availability and the
// countdown text as time passes, the claim with and without a progress record, the first-run
// grant, and claim times the current culture cannot read.
#include "RewardScreen.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

constexpr std::int64_t kMinute = 60;  // seconds

// A failed ASSERT in a helper returns from the helper only: the calling test is marked failed but
// still runs on.
void writeRecord(int level, float flags) { ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData{level, flags})); }

// With no claim time stored, the start writes the clock's current time. No minutes have passed
// then, so the text is 30 - 0 and the reward is not yet due.
TEST(DailyRewards, FirstStartStoresNowHidesTheRewardAndCountsFromThirty) {
    RewardScreen s;
    s.frames();
    EXPECT_EQ(s.storedTime(), Culture::current().formatDateTime(RewardScreen::kStart));
    EXPECT_TRUE(s.hidden());
    EXPECT_EQ(s.text->text, RewardScreen::countdown("30"));
    EXPECT_TRUE(s.rewards->checking());
}

TEST(DailyRewards, AnExistingClaimTimeIsKeptAtStart) {
    RewardScreen s;
    // Three minutes ago is past the default delay of two, so the reward shows at the first check,
    // and the text is 30 - 3 = 27.
    const std::string earlier = Culture::current().formatDateTime(RewardScreen::kStart.addSeconds(-3 * kMinute));
    s.prefs->setString(PreferenceKeys::RewardClaimDatetime, earlier);
    s.frames();
    EXPECT_EQ(s.storedTime(), earlier);
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(s.text->text, RewardScreen::countdown("27"));
}

struct ElapsedCase {
    std::int64_t seconds;  // since the stored claim time
    bool available;
    // 30 less the minutes passed, rounded to a whole number: 119 seconds are 1.98 minutes, which
    // leaves 28.02 and so "28".
    const char* number;
};

class RewardAfter : public ::testing::TestWithParam<ElapsedCase> {};

// The panels and the text follow the clock only at the next timed check.
TEST_P(RewardAfter, TheNextCheckShowsAvailabilityAndTheCountdown) {
    // The first frames store the start time as the claim time, so advancing the clock by c.seconds
    // makes exactly that much time pass since the claim.
    const ElapsedCase c = GetParam();
    RewardScreen s;
    s.frames();
    ASSERT_TRUE(s.hidden());
    s.clock.fixed()->advance(c.seconds);
    // These two frames must end before the next timed check is due; they prove that moving the
    // clock alone changes neither the panels nor the text.
    s.frames(2);
    EXPECT_TRUE(s.hidden()) << "no check has run yet";
    EXPECT_EQ(s.text->text, RewardScreen::countdown("30"));
    s.nextCheck();
    EXPECT_EQ(s.shown(), c.available);
    // Checked apart from shown(), so that a screen with neither panel state, or with both, fails
    // here.
    EXPECT_EQ(s.hidden(), !c.available);
    EXPECT_EQ(s.text->text, RewardScreen::countdown(c.number));
}

INSTANTIATE_TEST_SUITE_P(DailyRewards, RewardAfter,
                         ::testing::Values(ElapsedCase{119, false, "28"},               // a second short of the delay
                                           ElapsedCase{120, true, "28"},                // exactly the delay: inclusive
                                           ElapsedCase{45 * kMinute, true, "-15"},      // not clamped at 0
                                           ElapsedCase{15 * kMinute + 30, true, "15"},  // 14.5 rounds away from 0
                                           ElapsedCase{-10 * kMinute, false, "40"}),    // clock set back
                         [](const ::testing::TestParamInfo<ElapsedCase>& i) {
                             // GoogleTest allows no minus sign in a parameter name, so it is
                             // spelled out: -600 becomes "Minus600Seconds". The names must also
                             // differ from each other within the suite.
                             const std::int64_t s = i.param.seconds;
                             return (s < 0 ? "Minus" + std::to_string(-s) : std::to_string(s)) + "Seconds";
                         });

TEST(DailyRewards, TheDelayIsADesignerValue) {
    RewardScreen s;
    // Set before the first frames, in minutes. The delay moves only the moment the reward appears;
    // the text still counts from 30, so here both meet: 29 minutes give "1" and no reward, 30 give
    // "0" and the reward.
    s.rewards->nextRewardDelay = 30;
    s.frames();
    s.advanceMinutes(29);
    s.nextCheck();
    EXPECT_TRUE(s.hidden());
    EXPECT_EQ(s.text->text, RewardScreen::countdown("1"));
    s.advanceMinutes(1);
    s.nextCheck();
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(s.text->text, RewardScreen::countdown("0"));
}

TEST(DailyRewards, AClaimPaysStoresTheTimePlaysAndHides) {
    RewardScreen s;
    writeRecord(4, 7);
    // Above the first-run range, so the start leaves the record at level 4 and 7 flags, and the
    // sum after the claim is 7 + 50 = 57.
    s.prefs->setInt(PreferenceKeys::GameLevel, 5);
    s.frames();
    s.advanceMinutes(3);
    s.nextCheck();
    ASSERT_TRUE(s.shown());

    std::string error;
    // Called through the registry by its name, so this also fails if the method is no longer
    // registered under that spelling.
    ASSERT_TRUE(TypeRegistry::call(*s.rewards, "GetRewardAllocated", {}, &error)) << error;
    EXPECT_TRUE(s.hidden());
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 57.0f);
    EXPECT_EQ(SaveSystem::LoadPlayer()->Level, 4);
    // The new claim time is the moment of the claim, 180 seconds after the start, not the time the
    // reward came due.
    EXPECT_EQ(s.storedTime(), Culture::current().formatDateTime(RewardScreen::kStart.addSeconds(180)));
    EXPECT_EQ(s.sound->playCount(), 1);
    // The text waits for the next check, which starts the wait again.
    EXPECT_EQ(s.text->text, RewardScreen::countdown("27"));
    s.nextCheck();
    EXPECT_TRUE(s.hidden());
    EXPECT_EQ(s.text->text, RewardScreen::countdown("30"));
}

// The claim hides the panel at once, but without a record it ends before the time is stored and
// the sound plays. The next check still finds the old time, three minutes back, and shows the
// reward again.
TEST(DailyRewards, AClaimWithoutARecordStopsAfterTheVanAndTheRewardComesBack) {
    RewardScreen s;
    s.prefs->setInt(PreferenceKeys::GameLevel, 5);  // no first-run grant, so no record is written
    s.frames();
    s.advanceMinutes(3);
    s.nextCheck();
    const std::string before = s.storedTime();

    s.rewards->GetRewardAllocated();
    EXPECT_TRUE(s.hidden());
    EXPECT_FALSE(SaveSystem::LoadPlayer());
    EXPECT_EQ(s.storedTime(), before);
    EXPECT_EQ(s.sound->playCount(), 0);
    s.nextCheck();
    EXPECT_TRUE(s.shown());
}

// No time has passed and the reward is hidden, yet a direct call adds 50 to the record's 0. The
// delay governs the panels, not the payment.
TEST(DailyRewards, TheClaimDoesNotAskWhetherARewardIsDue) {
    RewardScreen s;
    writeRecord(1, 0);
    s.prefs->setInt(PreferenceKeys::GameLevel, 3);
    s.frames();
    ASSERT_TRUE(s.hidden());
    s.rewards->GetRewardAllocated();
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 50.0f);
}

struct GrantCase {
    int gameLevel;
    bool grants;
};

class FirstRunGrant : public ::testing::TestWithParam<GrantCase> {};

// Game levels 0 and 1 grant, 2 and above do not. A grant replaces the stored 6 and 100 with 1 and
// 10, not with 7 and 110, because it adds to the van's own values and saves those.
TEST_P(FirstRunGrant, OnlyTheFirstRunsGrantALevelAndTenFlagsFromTheVansValues) {
    const GrantCase c = GetParam();
    RewardScreen s;
    writeRecord(6, 100);  // the grant does not load it: it saves what the van holds
    s.prefs->setInt(PreferenceKeys::GameLevel, c.gameLevel);
    s.frames();
    EXPECT_EQ(s.rewards->LevelsPlayed, c.gameLevel);
    const auto record = SaveSystem::LoadPlayer();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Level, c.grants ? 1 : 6);
    EXPECT_EQ(record->yellowFlag, c.grants ? 10.0f : 100.0f);
    EXPECT_EQ(s.prefs->getInt(PreferenceKeys::GameLevel), c.gameLevel) << "the screen never writes it";
}

INSTANTIATE_TEST_SUITE_P(DailyRewards, FirstRunGrant,
                         ::testing::Values(GrantCase{0, true}, GrantCase{1, true}, GrantCase{2, false},
                                           GrantCase{9, false}),
                         [](const ::testing::TestParamInfo<GrantCase>& i) {
                             return "GameLevel" + std::to_string(i.param.gameLevel);
                         });

// With no van to hold the values, the grant creates the record with level 1 and 10 flags. The
// claim then reads it back and pays 10 + 50 = 60, and it runs to its end, sound included.
TEST(DailyRewards, AScreenWithoutAVanGrantsAndPaysThroughTheRecord) {
    RewardScreen s;
    s.rewards->player = Ref<Player>();  // the menu: no van in the scene
    s.frames();
    ASSERT_TRUE(SaveSystem::LoadPlayer());
    EXPECT_EQ(SaveSystem::LoadPlayer()->Level, 1);
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 10.0f);
    s.advanceMinutes(2);
    s.nextCheck();
    s.rewards->GetRewardAllocated();
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 60.0f);
    EXPECT_EQ(s.sound->playCount(), 1);
}

TEST(DailyRewards, ARemovedClaimTimeCountsAsNow) {
    RewardScreen s;
    s.frames();
    // Five minutes put the reward on show first, so that hiding it later can only come from the
    // changed claim time.
    s.advanceMinutes(5);
    s.nextCheck();
    ASSERT_TRUE(s.shown());
    s.prefs->setString(PreferenceKeys::RewardClaimDatetime, "");
    // An empty text is what an absent key reads as; neither parses, so both count as now.
    s.nextCheck();
    EXPECT_TRUE(s.hidden());
    EXPECT_EQ(s.text->text, RewardScreen::countdown("30"));
}

TEST(DailyRewards, AClaimTimeFromAnotherCultureCountsAsNowWithOneWarningUntilTheNextClaim) {
    RewardScreen s;
    writeRecord(2, 0);
    s.prefs->setInt(PreferenceKeys::GameLevel, 4);
    // An hour back, so if the text were read correctly the reward would be due and the countdown
    // negative. Hidden with "30" therefore means the time counted as now.
    const std::string german = Culture::byName("de-DE").formatDateTime(RewardScreen::kStart.addSeconds(-60 * kMinute));
    s.prefs->setString(PreferenceKeys::RewardClaimDatetime, german);
    LogCapture log;
    s.frames();
    // Several checks meet the same unreadable text; the single warning below shows that it is not
    // repeated for each of them.
    for (int i = 0; i < 3; ++i) s.nextCheck();
    EXPECT_TRUE(s.hidden());
    EXPECT_EQ(s.text->text, RewardScreen::countdown("30"));
    ASSERT_EQ(log.messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.messages(LogLevel::Warning)[0].find(german), std::string::npos);
    EXPECT_EQ(s.storedTime(), german) << "a start never replaces an existing time";

    s.rewards->GetRewardAllocated();
    // The clock has not moved, so the claim stores the start time, now in the current culture's
    // format. From here the checks can read it: two minutes later the reward is due, and the
    // warning count stays at one.
    EXPECT_EQ(s.storedTime(), Culture::current().formatDateTime(RewardScreen::kStart));
    s.advanceMinutes(2);
    s.nextCheck();
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace vt
