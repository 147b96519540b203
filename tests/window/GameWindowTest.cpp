// The game in a window on a virtual display: what it draws, what it captures, how pointers
// reach widgets, and pausing.
#include "WindowTestKit.h"

#include "platform/capture/PngEncoder.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

namespace vt::testing {
namespace {

// The margins leave room for shading. Blue needs only 20 over green, so a pale sky such as (100,
// 150, 180) still counts: 80 over red and 30 over green. An unknown channel letter is false.
bool dominant(Rgb c, char channel) {
    const int r = c.r, g = c.g, b = c.b;
    switch (channel) {
        case 'r': return r > g + 60 && r > b + 60;
        case 'g': return g > r + 40 && g > b + 40;
        case 'b': return b > r + 40 && b > g + 20;
        default: return false;
    }
}

// SDL copies the event into its queue, where it waits until a later frame takes it in, so each
// test runs frames after pushing. The assertion ends only this helper, not the calling test,
// though the test still fails.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    // SDL marks mouse events made from touches with SDL_TOUCH_MOUSEID; 0 makes this one a plain
    // mouse.
    e.button.which = 0;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so callers divide pixels by
// kWidth and kHeight.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    return e;
}

class GameWindowTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use world.window
    // without checking it.
    void SetUp() override { ASSERT_TRUE(world.open()); }
    WindowScene world;
};

TEST_F(GameWindowTest, DrawsTheSceneUnderItsInterface) {
    world.frames(3);
    const RgbImage image = world.window->capture();
    int w = 0, h = 0;
    world.window->window().drawableSize(w, h);
    ASSERT_EQ(image.width(), w);
    ASSERT_EQ(image.height(), h);

    // Not blank: many colours, from the shading of the box and ground and the sky gradient.
    std::set<int> colours;
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) {
            const Rgb c = image.pixel(x, y);
            // Packs the three channels into one number, so the set counts whole colours.
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 20u);

    EXPECT_TRUE(dominant(image.pixel(w / 2, h / 2), 'r')) << "the red box in the middle";
    EXPECT_TRUE(dominant(image.pixel(w / 2, h / 10), 'b')) << "sky above the box";
    EXPECT_TRUE(dominant(image.pixel(w / 2, h - 5), 'g')) << "ground below the box";
    // Interface: the blue badge at the bottom left, the yellow buttons at the top corners.
    EXPECT_EQ(image.pixel(10, h - 10), (Rgb{0, 0, 255}));
    EXPECT_EQ(image.pixel(w - 50, 5), (Rgb{255, 255, 0}));
    // The button's dark caption is drawn over its yellow face.
    int dark = 0;
    // The yellow face has red at 255, so a red below 100 within this 60x40 corner can only come
    // from the caption.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) dark += image.pixel(x, y).r < 100 ? 1 : 0;
    EXPECT_GT(dark, 5);

    const RenderStats& stats = world.window->renderer().stats();
    // The box and the ground; the interface's widgets are not counted as instances.
    EXPECT_EQ(stats.instances, 2u);
    // Sky, one call per shape in use, and one shadow call per casting shape.
    EXPECT_EQ(stats.drawCalls, 1 + 2 + 2);
}

TEST_F(GameWindowTest, FullscreenAndBackKeepTheWholeInterfaceOnScreen) {
    // The order matters: the second pass has to start from fullscreen to test the way back.
    for (bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen ? "fullscreen" : "back in the window");
        world.window->window().setFullscreen(fullscreen);
        // Gives the new size time to reach the window and the layout before the capture. The
        // drawable size is then read afresh, since it differs between the passes.
        world.frames(5);
        const RgbImage image = world.window->capture();
        int w = 0, h = 0;
        world.window->window().drawableSize(w, h);
        ASSERT_EQ(image.width(), w);
        // Both corners of the interface are drawn: the badge at the bottom left, a button at
        // the top right.
        EXPECT_EQ(image.pixel(10, h - 10), (Rgb{0, 0, 255}));
        EXPECT_EQ(image.pixel(w - 10, 5), (Rgb{255, 255, 0}));
    }
}

TEST_F(GameWindowTest, ScreenshotIsTheGameFrameAsPng) {
    // The process id keeps test runs going on side by side from writing to the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vantrek-window-" + std::to_string(::getpid()) + ".png")).string();
    world.frames(2);
    // This only asks for the shot; the next frame takes it. Turning the overlay on before that
    // frame makes both happen in it, so their order within the frame counts.
    world.window->requestScreenshot(path);
    world.window->setShowFrameStats(true);  // the overlay is drawn after the shot
    world.frames(1);
    ASSERT_TRUE(world.window->lastScreenshotSaved());
    const RgbImage frame = world.window->capture();

    int w = 0, h = 0, channels = 0;
    // The last 0 keeps the file's own channel count. The byte offsets below take 3 bytes a pixel,
    // which holds only for a file without alpha.
    stbi_uc* decoded = stbi_load(path.c_str(), &w, &h, &channels, 0);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(channels, 3) << "24-bit RGB, no alpha";
    EXPECT_EQ(w, frame.width());
    EXPECT_EQ(h, frame.height());
    // The shot has no frame-time overlay in its top-left corner; the front buffer now does.
    const Rgb shotCorner{decoded[(h - 10) * w * 3 + 30], decoded[(h - 10) * w * 3 + 31],
                         decoded[(h - 10) * w * 3 + 32]};
    // Byte 30 of a row is pixel 10, at 3 bytes each. In row h - 10 that is the blue badge at the
    // bottom left, so the file's rows run from the top down.
    EXPECT_EQ(shotCorner, (Rgb{0, 0, 255}));
    stbi_image_free(decoded);
    std::filesystem::remove(path);

    // The engine's capture service reads the same window.
    ScreenCapture* screen = world.engine.service<ScreenCapture>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->width(), frame.width());
    EXPECT_EQ(screen->height(), frame.height());
}

TEST_F(GameWindowTest, MousePressAndReleaseReachTheButtonUnderThePointer) {
    world.frames(1);
    push(mouseButton(true, 30, 20));
    // The press and the release go into separate frames, so the press can be seen to arrive by
    // itself.
    world.frames(1);
    EXPECT_EQ(world.left->downs, 1);
    EXPECT_EQ(world.right->downs, 0);
    push(mouseButton(false, 30, 20));
    world.frames(1);
    EXPECT_EQ(world.left->ups, 1);
    // A press on the scene (no widget there) reaches neither.
    push(mouseButton(true, kWidth / 2, kHeight / 2));
    push(mouseButton(false, kWidth / 2, kHeight / 2));
    world.frames(1);
    // The sum is still the 1 from the first press.
    EXPECT_EQ(world.left->downs + world.right->downs, 1);
}

TEST_F(GameWindowTest, TwoFingersHoldBothButtonsAtOnce) {
    world.frames(1);
    push(finger(SDL_FINGERDOWN, 11, 30.0f / kWidth, 20.0f / kHeight));
    // The same spot as the other finger's, mirrored to the top-right button.
    push(finger(SDL_FINGERDOWN, 12, (kWidth - 30.0f) / kWidth, 20.0f / kHeight));
    world.frames(1);
    EXPECT_EQ(world.left->downs, 1);
    EXPECT_EQ(world.right->downs, 1);
    EXPECT_EQ(world.left->ups + world.right->ups, 0);
    // The finger that came down last goes up first. Releases must be matched by finger id; going
    // by order of arrival would let go of the left button.
    push(finger(SDL_FINGERUP, 12, (kWidth - 30.0f) / kWidth, 20.0f / kHeight));
    world.frames(1);
    EXPECT_EQ(world.right->ups, 1);
    EXPECT_EQ(world.left->ups, 0) << "the other finger still holds its button";
    push(finger(SDL_FINGERUP, 11, 30.0f / kWidth, 20.0f / kHeight));
    world.frames(1);
    EXPECT_EQ(world.left->ups, 1);
}

TEST_F(GameWindowTest, EscapePausesAndNoStepsRunUntilResumed) {
    world.frames(5);  // 0.02 s frames: one step each
    const int before = world.left->steps;
    EXPECT_EQ(before, 5);
    // Press and release are both queued, and the game must end up paused: only the press toggles,
    // and the release does not undo it.
    push(key(true, SDLK_ESCAPE));
    push(key(false, SDLK_ESCAPE));
    world.frames(10);
    EXPECT_TRUE(world.window->paused());
    EXPECT_EQ(world.left->steps, before);
    // Scene frames stand still as well, not just the fixed steps.
    const auto framesBefore = world.engine.activeScene()->frameCount();
    world.frames(2);
    EXPECT_EQ(world.engine.activeScene()->frameCount(), framesBefore);

    push(key(true, SDLK_ESCAPE));
    world.frames(3);
    EXPECT_FALSE(world.window->paused());
    // Twelve frames, 0.24 s, went by while paused. Making up for them would add 12 steps; only the
    // three new frames count, the first of them being the one that takes in the key.
    EXPECT_EQ(world.left->steps, before + 3) << "steps go on from the frame that resumes";
}

TEST(GameWindowResumeTest, ResumingFromThePauseMenuCountsThreeTwoOneWithTheGameStillAndEscapeGoesBack) {
    WindowScene world;
    world.resumeCountdown = 3;
    ASSERT_TRUE(world.open());
    world.frames(5);
    push(key(true, SDLK_ESCAPE));
    push(key(false, SDLK_ESCAPE));
    world.frames(2);
    ASSERT_TRUE(world.window->paused());
    const int before = world.left->steps;
    push(key(true, SDLK_RETURN));  // Resume
    push(key(false, SDLK_RETURN));
    world.frames(1);
    EXPECT_TRUE(world.window->resuming());
    EXPECT_TRUE(world.window->paused()) << "still while it counts";
    EXPECT_EQ(world.window->interfaceBanner(), "3");
    world.frames(50);  // 0.02 s frames: a second on
    EXPECT_EQ(world.window->interfaceBanner(), "2");
    EXPECT_EQ(world.left->steps, before);
    // Escape while it counts goes back to the pause menu; Resume counts from 3 again.
    push(key(true, SDLK_ESCAPE));
    push(key(false, SDLK_ESCAPE));
    world.frames(1);
    EXPECT_TRUE(world.window->paused());
    EXPECT_FALSE(world.window->resuming());
    EXPECT_EQ(world.window->interfaceBanner(), "");
    push(key(true, SDLK_RETURN));
    push(key(false, SDLK_RETURN));
    world.frames(149);
    EXPECT_EQ(world.window->interfaceBanner(), "1");
    EXPECT_EQ(world.left->steps, before);
    world.frames(3);
    EXPECT_FALSE(world.window->paused());
    EXPECT_EQ(world.window->interfaceBanner(), "");
    EXPECT_GT(world.left->steps, before) << "the game goes on after the count";
}

// A key pressed and let go between two frames, as a quick tap on a fast keyboard arrives.
void tap(WindowScene& world, SDL_Keycode sym) {
    push(key(true, sym));
    push(key(false, sym));
    world.frames(1);
}

TEST_F(GameWindowTest, ThePauseMenuShowsItsFocusAtOnceAndEnterOrSpacePressesIt) {
    for (const SDL_Keycode press : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) {
        SCOPED_TRACE(SDL_GetKeyName(press));
        tap(world, SDLK_ESCAPE);
        ASSERT_TRUE(world.window->paused());
        EXPECT_EQ(world.window->dialogs().focusedItem(), "Resume") << "the first item, before any arrow key";
        tap(world, press);
        EXPECT_FALSE(world.window->paused());
    }
    // Down goes to the next item, round past the last; Up back; each a tap within one frame.
    tap(world, SDLK_ESCAPE);
    for (const char* item : {"Retry", "Menu", "Quit", "Resume", "Retry"}) {
        tap(world, SDLK_DOWN);
        EXPECT_EQ(world.window->dialogs().focusedItem(), item);
    }
    tap(world, SDLK_UP);
    tap(world, SDLK_UP);  // past the first, round to the last
    EXPECT_EQ(world.window->dialogs().focusedItem(), "Quit");
    EXPECT_FALSE(world.window->quitRequested());
    tap(world, SDLK_RETURN);
    EXPECT_TRUE(world.window->quitRequested());
}

TEST_F(GameWindowTest, AMenuTapShorterThanAFrameStillPresses) {
    // The canvas as a menu, its left button a button to press.
    world.engine.activeScene()->find("Canvas")->get<Canvas>()->navigable = true;
    int clicks = 0;
    world.leftButton->add<Button>().addClickListener([&] { ++clicks; });
    world.frames(1);
    for (const SDL_Keycode press : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) tap(world, press);
    EXPECT_EQ(clicks, 3);
}

TEST(GameWindowSizeTest, ThePauseMenuFitsEveryWindow) {
    for (const auto& [w, h] : {std::pair{400, 225}, std::pair{500, 700}, std::pair{1280, 720}, std::pair{320, 240}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        WindowScene world;
        ASSERT_TRUE(world.open(w, h));
        world.window->setPaused(true);
        world.frames(3);  // a dialog is measured once before it is sized to fit
        const Rect panel = world.window->dialogs().lastPanel();
        int pw = 0, ph = 0;
        SDL_GetWindowSize(world.window->window().sdl(), &pw, &ph);
        EXPECT_GT(panel.width, 0);
        EXPECT_GE(panel.x, 0);
        EXPECT_GE(panel.y, 0);
        EXPECT_LE(panel.x + panel.width, static_cast<float>(pw));
        EXPECT_LE(panel.y + panel.height, static_cast<float>(ph));
    }
}

TEST_F(GameWindowTest, PausedTheGameHearsNoPresses) {
    world.window->setPaused(true);
    push(mouseButton(true, 30, 20));
    world.frames(1);
    EXPECT_EQ(world.left->downs, 0);
    // The press is dropped, not kept as a held pointer.
    EXPECT_EQ(world.engine.service<Input>()->pointersDown().size(), 0u);
}

TEST_F(GameWindowTest, PausingLetsGoOfKeysButAPointerIsReleasedOnlyByItsOwnRelease) {
    push(key(true, SDLK_a));
    push(mouseButton(true, 30, 20));
    world.frames(1);
    Input& input = *world.engine.service<Input>();
    ASSERT_TRUE(input.key("a"));
    ASSERT_EQ(world.left->downs, 1);
    world.window->setPaused(true);
    // No frame runs in between: pausing itself lets go of the key.
    EXPECT_FALSE(input.key("a"));
    EXPECT_EQ(world.left->ups, 0) << "pausing must not click the button under a held pointer";
    // The game is still paused here, and the release must get through all the same, or the button
    // would stay held.
    push(mouseButton(false, 30, 20));
    world.frames(1);
    EXPECT_EQ(world.left->ups, 1);
}

// The fixture has already opened its window by the time a test body runs, so this test builds its
// own scene to set pauseOnFocusLoss before open.
TEST(GameWindowFocusTest, LosingFocusPauses) {
    WindowScene world;
    world.pauseOnFocusLoss = true;
    ASSERT_TRUE(world.open());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(world.window->window().sdl());
    // Handed over directly, without the queue or a frame, so the pause has to take effect within
    // this call.
    world.window->handleEvent(e);
    EXPECT_TRUE(world.window->paused());
}

}  // namespace
}  // namespace vt::testing
