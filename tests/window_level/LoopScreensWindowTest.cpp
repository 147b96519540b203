// The loop's screens in the window, worked as a player works them and checked from the pixels
// and the scene: the menu at start with the focus ring moved by the arrow keys, the retry screen
// after a crash, and the victory screen after the finish.
//
// The shots are written under the test's data folder (loop-screens/), or under the folder
// VANTREK_SCREENSHOT_DIR names (menu.png, retry.png, victory.png).
#include "flow/MainMenu.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/ContentWindowTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace vt {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

bool near(Rgb c, int r, int g, int b) {
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

class LoopScreensWindowTest : public test::ContentWindowTest {
protected:
    LoopScreensWindowTest() : ContentWindowTest(kWidth, kHeight, "loop-screens") {}
    void SetUp() override {
        provideGame();
        // A player without a game-services account: no name screen over the menu at the first start.
        static_cast<LocalGameServices*>(engine.service<GameServices>())->setSignInFails(true);
        openWindow(windowOptions());
        startAt("");
    }

    Rgb centreOf(const RgbImage& image, const std::string& widget) {
        const Rect r = rectOf(widget);
        return image.pixel(static_cast<int>(r.x + r.width * 0.15f), static_cast<int>(r.y + r.height / 2));
    }
    // The focus ring runs just outside a button's left edge.
    bool ringAround(const RgbImage& image, const std::string& widget) {
        const Rect r = rectOf(widget);
        for (int dx = 1; dx <= 8; ++dx) {
            const Rgb c = image.pixel(static_cast<int>(r.x) - dx, static_cast<int>(r.y + r.height / 2));
            if (c.r > 220 && c.g > 220 && c.b > 220) return true;
        }
        return false;
    }
    // The screen once one more frame has drawn, saved.
    RgbImage shoot(const std::string& name) {
        frames(1);
        return ContentWindowTest::shoot(name);
    }
};

TEST_F(LoopScreensWindowTest, MenuThenRetryAfterACrashThenVictoryAfterTheFinish) {
    // The menu at start: the title, the green play button with the focus on it.
    ASSERT_TRUE(scene().findOfType<MainMenu>());
    runUntil(0.1f, [] { return false; });
    key(SDLK_DOWN);
    key(SDLK_UP);
    const RgbImage menu = shoot("menu");
    EXPECT_TRUE(near(centreOf(menu, "PlayButton"), 0x2e, 0xa0, 0x43)) << "the play button";
    EXPECT_TRUE(near(centreOf(menu, "OptionsButton"), 0x2f, 0x7b, 0xff)) << "the options button";
    EXPECT_TRUE(ringAround(menu, "PlayButton"));
    EXPECT_FALSE(ringAround(menu, "OptionsButton"));
    key(SDLK_DOWN);
    window.runFrame(kDt);
    EXPECT_TRUE(ringAround(window.capture(), "OptionsButton")) << "the arrow key moved the focus";

    // A panel opens by the mouse and closes by Escape.
    clickOn("RewardsButton");
    EXPECT_TRUE(shown("RewardsPanel"));
    key(SDLK_ESCAPE);
    EXPECT_FALSE(shown("RewardsPanel"));
    EXPECT_FALSE(window.paused()) << "Escape backs out of the panel, it does not pause";

    // Play by the mouse; left alone, the van waits for the countdown and crashes into the first
    // boulder in its lane.
    clickOn("PlayButton");
    ASSERT_EQ(engine.activeSceneName(), "Level1");
    ASSERT_TRUE(runUntil(40, [&] { return shown("RetryCanvas"); }));
    const RgbImage retry = shoot("retry");
    EXPECT_TRUE(near(centreOf(retry, "RetryButton"), 0xd0, 0x45, 0x2f)) << "the retry button";
    EXPECT_TRUE(ringAround(retry, "RetryButton"));

    // Retry by Enter; this time the van is set down just before the finish line.
    key(SDLK_RETURN);
    ASSERT_TRUE(runUntil(2, [&] { return shown("Player") && !shown("RetryCanvas"); }));
    scene().find("Player")->transform().setPosition({0, 0.5f, 985});
    ASSERT_TRUE(runUntil(10, [&] { return shown("VictoryCanvas"); }));
    const RgbImage victory = shoot("victory");
    EXPECT_TRUE(near(centreOf(victory, "ContinueButton"), 0x2e, 0xa0, 0x43)) << "the continue button";
    EXPECT_FALSE(shown("Canvas")) << "the run's screen is gone";
    // The menu's reward screen gave the first-run grant (level 1, 10 flags) before the first run;
    // the finish raised the level to 2.
    const Text* level = scene().find("LevelValue")->get<Text>();
    EXPECT_EQ(level->text, "2") << "the level after the finish";
}

}  // namespace
}  // namespace vt
