// The menu's services in the window, on the real content, worked as a first-time player works
// them: the name typed at the first sign-in, the reward panel counting down and then paying out,
// the leaderboard and the achievements opened from their panel, a share and a rating. Each
// screen is saved as the player sees it, dialogs included (menu-services/ under the test's data
// folder, or under the folder VANTREK_SCREENSHOT_DIR names).
#include "meta/ShareButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/services/GameServiceScreens.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalReview.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/ServiceScreens.h"
#include "platform/store/LocalServicesStore.h"
#include "platform/ui/Text.h"
#include "storage/SaveSystem.h"
#include "support/ContentWindowTest.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace vt {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

class MenuServicesWindowTest : public test::ContentWindowTest {
protected:
    MenuServicesWindowTest() : ContentWindowTest(kWidth, kHeight, "menu-services") {}
    void SetUp() override {
        provideGame();
        openWindow(windowOptions());
        startAt("");
        screens = engine.service<ServiceScreens>();
        ASSERT_NE(screens, nullptr);
    }

    std::string textOf(const std::string& name) {
        GameObject* o = scene().find(name);
        const Text* t = o ? o->get<Text>() : nullptr;
        return t ? t->text : "(no text " + name + ")";
    }
    void type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        push(e);
        frames(1);
    }
    void clickOn(const std::string& widget) {
        ASSERT_TRUE(shown(widget)) << widget;
        ContentWindowTest::clickOn(widget);
    }
    void shoot(const std::string& name) { shootWithOverlays(name); }

    static constexpr LocalDateTime kStart{2026, 6, 1, 20, 0, 0};
    ScopedClock clock{kStart};
    ServiceScreens* screens = nullptr;
};

TEST_F(MenuServicesWindowTest, SignInClaimTheRewardLeaderboardAchievementsShareAndRate) {
    // The first start asks for a name over the menu.
    frames(3);
    ASSERT_NE(screens->top<SignInScreen>(), nullptr) << "the name dialog at the first start";
    shoot("01-sign-in");
    type("Mara");
    key(SDLK_RETURN);
    frames(3);
    auto* games = static_cast<LocalGameServices*>(engine.service<GameServices>());
    ASSERT_TRUE(games->isSignedIn());
    EXPECT_EQ(games->playerName(), "Mara");

    // The reward screen's first-run grant wrote the record; the first gift is not due yet.
    ASSERT_TRUE(SaveSystem::LoadPlayer());
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 10.0f);
    EXPECT_EQ(textOf("LevelValue"), "1");
    EXPECT_EQ(textOf("FlagValue"), "10");
    // The closed dialog no longer holds the mouse: the menu's buttons take clicks again.
    clickOn("RewardsButton");
    ASSERT_TRUE(shown("RewardsPanel"));
    EXPECT_TRUE(shown("NoReward"));
    EXPECT_FALSE(shown("ClaimButton"));
    EXPECT_FALSE(shown("RewardBadge"));
    EXPECT_EQ(textOf("Countdown"), "Your next reward will be in: 30 Minutes");
    shoot("02-reward-not-yet");

    // Thirty minutes on, the next check shows the claim button (without the countdown) and the
    // badge; the claim pays 50.
    clock.fixed()->advance(std::int64_t{30} * 60);
    frames(static_cast<int>(2.2f / kDt));
    ASSERT_TRUE(shown("ClaimButton"));
    EXPECT_TRUE(shown("RewardBadge"));
    EXPECT_FALSE(shown("NoReward"));
    EXPECT_FALSE(shown("Countdown"));
    shoot("03-reward-due");
    clickOn("ClaimButton");
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, 60.0f);
    EXPECT_EQ(textOf("FlagValue"), "60") << "the menu's count follows the claim";
    EXPECT_EQ(textOf("RewardFlags"), "60");
    EXPECT_FALSE(shown("ClaimButton"));
    EXPECT_FALSE(shown("RewardBadge"));
    EXPECT_EQ(scene().find("RewardSound")->get<AudioSource>()->playCount(), 1);
    key(SDLK_ESCAPE);
    EXPECT_FALSE(shown("RewardsPanel"));

    // The leaderboard panel posts the level and opens the table; Escape closes it.
    clickOn("LeaderboardButton");
    EXPECT_EQ(textOf("SignInLine"), "Signed in: your level goes to the leaderboard.");
    clickOn("PostButton");
    frames(2);
    ASSERT_NE(screens->top<LeaderboardScreen>(), nullptr);
    shoot("04-leaderboard");
    key(SDLK_ESCAPE);
    EXPECT_EQ(screens->top(), nullptr);
    EXPECT_TRUE(shown("LeaderboardPanel")) << "Escape closed the table, not the panel under it";
    clickOn("AchievementsButton");
    frames(2);
    ASSERT_NE(screens->top<AchievementsScreen>(), nullptr);
    shoot("05-achievements");
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE);
    EXPECT_FALSE(shown("LeaderboardPanel"));

    // Share from the menu: the picture has the window's size and three channels.
    clickOn("ShareButton");
    frames(2);
    auto* sheet = screens->top<ShareScreen>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->clipboardText().find("completed 0 Levels"), std::string::npos) << sheet->clipboardText();
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(ShareButton::picturePath().c_str(), &w, &h, &channels));
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &drawableW, &drawableH);
    EXPECT_EQ(w, drawableW);
    EXPECT_EQ(h, drawableH);
    EXPECT_EQ(channels, 3);
    shoot("06-share");
    key(SDLK_ESCAPE);
    EXPECT_EQ(screens->top(), nullptr);

    // Rate us: four stars, submitted; the rating is kept.
    clickOn("RateButton");
    frames(3);
    auto* review = screens->top<ReviewScreen>();
    ASSERT_NE(review, nullptr);
    review->pick(4);
    shoot("07-rate");
    ASSERT_TRUE(review->submit());
    frames(3);
    EXPECT_EQ(engine.service<LocalServicesStore>()->rating(), 4);
    EXPECT_EQ(screens->top(), nullptr);

    // Rated once, Rate us asks no more and says thanks instead of doing nothing.
    clickOn("RateButton");
    frames(3);
    EXPECT_EQ(screens->top(), nullptr);
    ASSERT_EQ(screens->notifications().size(), 1u);
    EXPECT_EQ(screens->notifications()[0].text, "Thanks for rating!");
    shoot("08-thanks");
}

}  // namespace
}  // namespace vt
