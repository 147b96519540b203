// The menu's game services against the local client: one activation per run, sign-in that
// completes frames later or fails, the first sign-in choosing a name, the achievement unlocked
// at start only when already signed in, and the leaderboard buttons signed in and out.
#include "ServicesWorld.h"

#include "meta/BuildSettings.h"
#include "meta/PGscript.h"
#include "platform/core/Log.h"
#include "platform/services/GameServiceScreens.h"
#include "platform/services/ProfileName.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Drives the game-services components in a small engine that the tests step by hand. Profiles,
// saved progress and failure switches are set up first, then a component is added and frames
// advance before the client, the store, the screens and the captured log are examined. The usual
// wait is 1 + kSignInFrames: one frame runs the component's start, which asks for the sign-in, and
// the others let it complete. The client and store outlast a scene change, so a new scene stands
// for a later visit in the same run.
constexpr const char* kLoggedIn = "Logged in successfully";
constexpr const char* kFailed = "Login Failed";

TEST(PlayGames, SignInCompletesFramesLaterAndTheUnlockAtThatStartIsSkipped) {
    ServicesWorld w;
    w.makeLocalProfile("Mara");
    LogCapture log;
    w.add<PlayGames>("Services");
    w.frames();
    EXPECT_FALSE(w.services.games->isSignedIn());
    EXPECT_EQ(log.count(LogLevel::Info, kLoggedIn), 0);
    w.frames(LocalGameServices::kSignInFrames);
    EXPECT_TRUE(w.services.games->isSignedIn());
    EXPECT_EQ(log.count(LogLevel::Info, kLoggedIn), 1);
    EXPECT_EQ(log.count(LogLevel::Info, kFailed), 0);
    // The start tries the unlock once, while the sign-in is still pending, and nothing tries again
    // when it completes, so the store holds no row.
    EXPECT_FALSE(w.services.store->achievement(build::kAchievementId, 1)) << "the callback does not unlock it";
    EXPECT_EQ(PlayGames::platform.get(), w.services.games.get());
    EXPECT_EQ(GameServices::active(), w.services.games.get());
}

TEST(PlayGames, TwoInOneRunActivateOnceAndBothSignIn) {
    ServicesWorld w;
    w.makeLocalProfile("Mara");
    LogCapture log;
    w.add<PlayGames>("Services");
    w.add<PlayGames>("MoreServices");
    w.frames(1 + LocalGameServices::kSignInFrames);
    EXPECT_EQ(w.services.games->initializeCount(), 1);
    EXPECT_EQ(w.services.games->activationCount(), 1);
    // Activation is shared by the run but the request is not: each start asks for itself and gets
    // its own callback, hence two requests and two log lines against one activation.
    EXPECT_EQ(w.services.games->signInRequests(), 2);
    EXPECT_EQ(log.count(LogLevel::Info, kLoggedIn), 2);
    EXPECT_TRUE(w.services.games->config().showPopups) << "the default configuration";
}

TEST(PlayGames, AFailedSignInLogsAndLeavesEveryOperationSilent) {
    ServicesWorld w;
    w.makeLocalProfile("Mara");
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData{4, 0}));
    w.services.games->setSignInFails(true);
    LogCapture log;
    PlayGames& games = w.add<PlayGames>("Services");
    w.frames(1 + LocalGameServices::kSignInFrames);
    EXPECT_EQ(log.count(LogLevel::Info, kFailed), 1);
    EXPECT_FALSE(w.services.games->isSignedIn());

    // Drops the failure message, so that the empty log expected at the end speaks for the three
    // calls below alone.
    log.clear();
    games.GetLeaderboardStuff();
    games.ShowAchievements();
    games.UnlockAchievement();
    w.frames(2);
    // The saved level is read even when signed out, so the score becomes 4 although nothing
    // reaches the store.
    EXPECT_EQ(games.playerScore, 4);
    EXPECT_EQ(w.topScreen(), nullptr);
    EXPECT_TRUE(w.services.store->topScores(build::kLeaderboardId, 10).empty());
    EXPECT_TRUE(log.entries().empty());
}

TEST(PlayGames, AStartAfterAnEarlierSignInUnlocksAtOnceAndAnnouncesItOnce) {
    ServicesWorld w;
    const auto profile = w.makeLocalProfile("Mara");
    w.add<PlayGames>("Services");
    w.frames(1 + LocalGameServices::kSignInFrames);
    ASSERT_TRUE(w.services.games->isSignedIn());

    // The old component goes with its scene while the client stays signed in; that is what lets
    // the next start unlock without waiting.
    w.newScene("Level1");
    w.add<PlayGames>("Services");
    w.frames();  // the start: the sign-in asked again has not completed yet
    const auto row = w.services.store->achievement(build::kAchievementId, profile);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->unlocked);
    EXPECT_EQ(row->unlockedAt, ServicesWorld::kNow);
    ASSERT_EQ(w.services.screens->notifications().size(), 1u);
    EXPECT_EQ(w.services.screens->notifications()[0].text, "Achievement unlocked: On the road");

    w.newScene("Menu");
    w.add<PlayGames>("Services");
    w.frames();
    EXPECT_EQ(w.services.games->initializeCount(), 1);
    EXPECT_EQ(w.services.screens->notifications().size(), 1u) << "an unlocked achievement is not announced again";
}

TEST(PlayGames, TheFirstSignInAsksForANameAndKeepsTheProfile) {
    ServicesWorld w;
    LogCapture log;
    w.add<PlayGames>("Services");
    w.frames(5);
    auto* screen = w.services.screens->top<SignInScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(w.services.games->isSignedIn());

    // A name of blanks alone is empty after trimming. The refusal leaves the screen open, so the
    // same pointer takes the second try.
    EXPECT_FALSE(screen->confirm(" \t "));
    EXPECT_EQ(screen->problem(), "Enter a name");
    ASSERT_TRUE(screen->confirm("  Robert'); DROP TABLE scores;--  "));
    w.frames();
    EXPECT_TRUE(w.services.games->isSignedIn());
    EXPECT_EQ(log.count(LogLevel::Info, kLoggedIn), 1);
    // Trimming removes the outer blanks, then the limit of 20 characters cuts: "Robert');" is 9,
    // the blank 10, DROP 14, the blank 15 and TABLE 20. Quotes and semicolons stay as plain text.
    EXPECT_EQ(w.services.games->playerName(), "Robert'); DROP TABLE");

    // The next run signs in with the kept profile, without asking.
    w.services.games->signOut();
    // The sign-out above gives the last check its meaning; a client still signed in would pass it
    // without a new sign-in.
    w.newScene("Menu");
    w.add<PlayGames>("Services");
    w.frames(1 + LocalGameServices::kSignInFrames);
    EXPECT_EQ(w.topScreen(), nullptr);
    EXPECT_TRUE(w.services.games->isSignedIn());
}

TEST(PlayGames, DecliningTheNameFailsTheSignInAndIsNotAskedAgainThisRun) {
    ServicesWorld w;
    LogCapture log;
    w.add<PlayGames>("Services");
    w.frames();
    ASSERT_TRUE(w.services.screens->dismissTop());  // Escape, back or B
    w.frames();
    EXPECT_EQ(log.count(LogLevel::Info, kFailed), 1);

    w.newScene("Menu");
    w.add<PlayGames>("Services");
    // The wait is as long as a normal sign-in, so a name screen that opened late would be caught.
    // The log is not cleared, so the 2 below is one failure from each start.
    w.frames(1 + LocalGameServices::kSignInFrames);
    EXPECT_EQ(w.topScreen(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Info, kFailed), 2);
}

struct NameCase {
    const char* typed;
    const char* kept;
};

class ProfileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProfileNames, AreTrimmedCleanedAndLimited) { EXPECT_EQ(cleanProfileName(GetParam().typed), GetParam().kept); }

// A run of blanks becomes one space, control characters and bytes that are not valid UTF-8 are
// dropped, and format signs pass unchanged. The limit of 20 counts characters, not bytes: the
// accented name keeps 20 letters and blanks although they take more bytes. The literal with \x01
// is split because a following b or c would be read as another digit of the escape.
INSTANTIATE_TEST_SUITE_P(PlayGames, ProfileNames,
                         ::testing::Values(NameCase{"  Mara  ", "Mara"}, NameCase{"Ana \t\n Lopez", "Ana Lopez"},
                                           NameCase{"a\x01"
                                                    "b\x7f"
                                                    "c",
                                                    "abc"},
                                           NameCase{"%s%n {0} <b>", "%s%n {0} <b>"},
                                           NameCase{"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
                                           NameCase{"Zoë Ünal Çelik Ağaoğlu", "Zoë Ünal Çelik Ağaoğ"},
                                           NameCase{"bad\xff\xfe utf8", "bad utf8"}, NameCase{"   ", ""}));

TEST(PlayGames, TheLeaderboardButtonSignedOutRefreshesTheScoreOnly) {
    ServicesWorld w;
    w.makeLocalProfile("Mara");
    w.services.games->setSignInFails(true);
    PlayGames& games = w.add<PlayGames>("Services");
    PGscript& button = w.add<PGscript>("LeaderboardButton");
    button.playGames = Ref<PlayGames>(&games);
    // These frames run the start before the file is saved, so the 7 seen later can only come from
    // a read after the button press.
    w.frames(3);
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData{7, 0}));

    button.ShowLeaderboard();
    w.frames();
    EXPECT_EQ(games.playerScore, 7);
    EXPECT_TRUE(w.services.store->topScores(build::kLeaderboardId, 10).empty());
    EXPECT_EQ(w.topScreen(), nullptr);
}

TEST(PlayGames, TheLeaderboardKeepsTheBestLevelAndShowsThePlayersRank) {
    ServicesWorld w;
    LocalServicesStore& store = *w.services.store;
    const auto me = w.makeLocalProfile("Mara");
    // The false, where makeLocalProfile passes true, keeps these two from being the local profile;
    // they only fill the board. Their 9 and 3 put Mara's 6 in second place.
    const auto ahead = *store.addProfile("Ivo", false, ServicesWorld::kNow);
    const auto behind = *store.addProfile("Lena", false, ServicesWorld::kNow);
    store.submitScore(build::kLeaderboardId, ahead, 9, ServicesWorld::kNow);
    store.submitScore(build::kLeaderboardId, behind, 3, ServicesWorld::kNow);
    PlayGames& games = w.add<PlayGames>("Services");
    w.frames(1 + LocalGameServices::kSignInFrames);

    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData{6, 0}));
    games.GetLeaderboardStuff();
    // Moving the clock a minute makes a wrongly rewritten time visible: Mara's entry must still
    // carry kNow.
    w.clock.fixed()->advance(60);
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData{5, 0}));
    games.AddScoreToLeaderboard();  // lower: the best and its time stay
    w.frames();                     // the store's answers come a frame later

    auto* screen = w.services.screens->top<LeaderboardScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->boards().size(), 1u);
    const LeaderboardView& board = screen->boards()[0];
    EXPECT_EQ(board.title, "Level reached");
    ASSERT_EQ(board.top.size(), 3u);
    EXPECT_EQ(board.top[0].name, "Ivo");
    EXPECT_EQ(board.top[1].name, "Mara");
    EXPECT_EQ(board.top[1].score, 6);
    ASSERT_TRUE(board.player);
    EXPECT_EQ(board.player->rank, 2);
    EXPECT_EQ(store.entryOf(build::kLeaderboardId, me)->score, 6);
    EXPECT_EQ(store.entryOf(build::kLeaderboardId, me)->reached, ServicesWorld::kNow);

    // Equal levels rank by who reached them first.
    store.submitScore(build::kLeaderboardId, behind, 6, ServicesWorld::kNow.addSeconds(30));
    // Mara reached 6 at kNow and Lena 30 seconds later, so the tie goes to Mara: 9, 6 and 6 rank
    // as Ivo 1, Mara 2, Lena 3.
    EXPECT_EQ(store.entryOf(build::kLeaderboardId, me)->rank, 2);
    EXPECT_EQ(store.entryOf(build::kLeaderboardId, behind)->rank, 3);

    EXPECT_TRUE(w.services.screens->dismissTop());
    EXPECT_EQ(w.topScreen(), nullptr);
    games.ShowAchievements();
    w.frames();
    auto* achievements = w.services.screens->top<AchievementsScreen>();
    ASSERT_NE(achievements, nullptr);
    ASSERT_EQ(achievements->achievements().size(), 1u);
    EXPECT_EQ(achievements->achievements()[0].title, "On the road");
}

TEST(PlayGames, WithoutARecordTheLeaderboardStaysShut) {
    ServicesWorld w;
    w.makeLocalProfile("Mara");
    PlayGames& games = w.add<PlayGames>("Services");
    PGscript& button = w.add<PGscript>("LeaderboardButton");
    button.playGames = Ref<PlayGames>(&games);
    w.frames(1 + LocalGameServices::kSignInFrames);
    ASSERT_TRUE(w.services.games->isSignedIn());
    games.GetLeaderboardStuff();
    button.ShowLeaderboard();
    EXPECT_EQ(w.topScreen(), nullptr);
    w.frames();
    EXPECT_EQ(w.topScreen(), nullptr);
    // Asked for directly the board does open, which shows that the missing record, not the
    // sign-in, kept it shut above.
    games.ShowLeaderboard();
    w.frames();
    EXPECT_NE(w.services.screens->top<LeaderboardScreen>(), nullptr);
}

}  // namespace
}  // namespace vt
