// The road scene of the content folder played in the window: a pointer holding a steering
// button moves the van, as a player's finger would.
#include "app/game/GameSetup.h"
#include "app/game/StartScene.h"
#include "app/window/GameWindow.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/ScopedAppFolders.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Each test loads the scene through the build list in SetUp, then alternates between queueing SDL
// mouse events and running fixed frames, and judges the result from the van's transform. Nothing
// reaches the game directly: press() only builds an event, the test pushes it, and the next
// frames() call lets the window act on it. The helpers look objects up in the active scene by
// name, so SetUp must have started it first.
class VanSteeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        provideServices(engine);
        std::vector<LoadError> errors;
        ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
        GameWindowOptions o;
        o.window.width = 640;
        o.window.height = 360;
        o.window.vsync = false;
        o.frameCap = 0;
        o.shadowMapSize = 512;
        o.sound = false;
        o.pauseOnFocusLoss = false;  // test programs share one display
        std::string error;
        ASSERT_TRUE(window.open(o, error)) << error;
        ASSERT_TRUE(startScene(engine, std::string(VANTREK_CONTENT) + "/scenes/TestRoad.json", VANTREK_CONTENT));
    }

    float vanX() {
        GameObject* van = engine.activeScene()->find("Player");
        // NAN makes every later less-than or greater-than check false, so a van lost midway fails
        // the test instead of passing by chance.
        return van ? van->transform().position().x : NAN;
    }

    // The window point at the middle of a widget.
    SDL_Event press(const std::string& widget, bool down) {
        GameObject* o = engine.activeScene()->find(widget);
        EXPECT_NE(o, nullptr) << widget;
        int w = 0, h = 0;
        window.window().drawableSize(w, h);
        const Rect r = o->get<Widget>()->screenRect(Vec2(float(w), float(h)));
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(r.x + r.width / 2);
        e.button.y = static_cast<int>(r.y + r.height / 2);
        return e;
    }

    void frames(int n) {
        // Fixed 0.02 s steps keep runs independent of real time: 20 frames are 0.4 s of play.
        for (int i = 0; i < n; ++i) window.runFrame(0.02f);
    }

    ScopedAppFolders folders;
    Engine engine;
    // Declared after the engine it refers to, so it is destroyed first.
    GameWindow window{engine};
};

TEST_F(VanSteeringTest, HoldingALeftOrRightButtonMovesTheVanThatWay) {
    frames(5);
    const float start = vanX();
    ASSERT_FALSE(std::isnan(start));

    SDL_Event e = press("LeftButton", true);
    // SDL copies the event into its queue, so e can be reused at once.
    SDL_PushEvent(&e);
    frames(20);
    const float afterLeft = vanX();
    EXPECT_LT(afterLeft, start - 0.3f) << "left is -x";
    e = press("LeftButton", false);
    SDL_PushEvent(&e);

    e = press("RightButton", true);
    SDL_PushEvent(&e);
    // Measured from afterLeft, not start, so the van must actually turn back; the queued release
    // comes before this press.
    frames(40);
    EXPECT_GT(vanX(), afterLeft + 0.3f);
    e = press("RightButton", false);
    SDL_PushEvent(&e);
    frames(1);
}

TEST_F(VanSteeringTest, PausedTheVanStandsStill) {
    frames(5);
    window.setPaused(true);
    const float z = engine.activeScene()->find("Player")->transform().position().z;
    const auto steps = engine.activeScene()->stepCount();
    frames(20);
    EXPECT_EQ(engine.activeScene()->stepCount(), steps);
    EXPECT_EQ(engine.activeScene()->find("Player")->transform().position().z, z);
    window.setPaused(false);
    frames(5);
    // Proves the van moves when unpaused; otherwise a van that never drives would pass the checks
    // above.
    EXPECT_GT(engine.activeScene()->find("Player")->transform().position().z, z);
}

}  // namespace
}  // namespace vt
