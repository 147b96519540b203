#pragma once
// The base of the window tests that play the game's real content: the engine with the game's
// services in folders of the test's own, the build list, a test window of the test's size, and
// what those tests do with them: find objects and widgets, press keys and buttons as a player
// does (the steering buttons held as a thumb keeps the van in a lane), run frames, see where a
// world point lands on the screen, and save screenshots. The pictures go under the test's data
// folder, or under the folder VANTREK_SCREENSHOT_DIR names (a subfolder per test), to be looked
// at after the run.
#include "app/game/GameSetup.h"
#include "app/game/StartScene.h"
#include "app/window/GameWindow.h"
#include "platform/capture/PngEncoder.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/CameraView.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/ScopedAppFolders.h"
#include "platform/ui/Widget.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vt::test {

struct ScreenPoint {
    int x = -1, y = -1;
    bool visible = false;
};

// A pixel of a screenshot for a failure message: where it is and its colour.
inline std::string describe(const RgbImage& image, ScreenPoint at) {
    const Rgb c = image.pixel(at.x, at.y);
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + "), colour " + std::to_string(c.r) + " " +
           std::to_string(c.g) + " " + std::to_string(c.b);
}

class ContentWindowTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    // A window of width x height; its screenshots go to the folder named `shotFolder`.
    ContentWindowTest(int width, int height, const std::string& shotFolder)
        : width_(width), height_(height), shots_(screenshotFolder(folders.rootPath(), shotFolder)) {}

    // The game's services and build list, as both executables start.
    void provideGame() {
        provideServices(engine);
        std::vector<LoadError> errors;
        ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
    }
    GameWindowOptions windowOptions() const { return testWindowOptions(width_, height_); }
    void openWindow(const GameWindowOptions& options) {
        std::string error;
        ASSERT_TRUE(window.open(options, error)) << error;
    }
    // The scene to start at, as --scene names it ("" the menu).
    void startAt(const std::string& sceneName) { ASSERT_TRUE(startScene(engine, sceneName, VANTREK_CONTENT)); }

    Scene& scene() { return *engine.activeScene(); }
    // The van, unless it is gone or going.
    GameObject* van() {
        GameObject* o = scene().find("Player");
        return o && !o->pendingDestroy() ? o : nullptr;
    }
    bool shown(const std::string& name) {
        GameObject* o = scene().find(name);
        return o && o->activeInScene();
    }
    Rect rectOf(const std::string& widget) {
        return scene().find(widget)->get<Widget>()->screenRect(
            Vec2(static_cast<float>(width_), static_cast<float>(height_)));
    }
    // Where a world point lands in the window through the drawing camera; visible when it lies at
    // least `margin` pixels inside the window.
    ScreenPoint project(Vec3 p, int margin = 0) {
        const CameraView view = CameraView::forScene(scene(), static_cast<float>(width_) / static_cast<float>(height_));
        ScreenPoint s;
        const auto at = view.toScreen(p, width_, height_);
        if (!at) return s;
        s.x = static_cast<int>(std::lround(at->x));
        s.y = static_cast<int>(std::lround(at->y));
        s.visible = s.x >= margin && s.x < width_ - margin && s.y >= margin && s.y < height_ - margin;
        return s;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) window.runFrame(kDt);
    }
    // Frames until `done` says so or `seconds` have passed; true when it said so.
    bool runUntil(float seconds, const std::function<bool()>& done) {
        for (float t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            window.runFrame(kDt);
        }
        return done();
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // A key pressed and let go, a frame each.
    void key(SDL_Keycode k) {
        for (const bool down : {true, false}) {
            push(keyEvent(k, down));
            frames(1);
        }
    }
    // The mouse pressed (or let go) at the middle of a widget, for the next frame to take in.
    void mouseOn(const std::string& widget, bool down) {
        const Rect r = rectOf(widget);
        push(mouseButtonEvent(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2), down));
    }
    // The mouse held on one of the steering buttons, or let go ("" for none).
    void hold(const std::string& button) {
        if (button == held_) return;
        if (!held_.empty()) mouseOn(held_, false);
        if (!button.empty()) mouseOn(button, true);
        held_ = button;
    }
    // A player's thumb keeping the van in a lane: it presses towards the lane while the van,
    // carried on by its sideways drift, would end up off it.
    void steerFor(float laneX) {
        GameObject* v = van();
        if (!v) return hold("");
        const float drift = v->get<RigidBody>()->velocity().x * 0.5f;
        const float error = laneX - (v->transform().position().x + drift);
        hold(error > 0.3f ? "RightButton" : error < -0.3f ? "LeftButton" : "");
    }
    // A click at the middle of a widget: pressed and let go, a frame each.
    void clickOn(const std::string& widget) {
        for (const bool down : {true, false}) {
            mouseOn(widget, down);
            frames(1);
        }
    }

    std::string shotPath(const std::string& name) const { return (shots_ / (name + ".png")).string(); }
    // The last game frame drawn (scene and interface, no overlays), saved under `name`.
    RgbImage shoot(const std::string& name) {
        RgbImage image = window.capture();
        std::string error;
        EXPECT_TRUE(PngEncoder::writeFile(image, shotPath(name), &error)) << error;
        return image;
    }
    // The next frame as the player sees it, dialogs included, saved under `name`.
    void shootWithOverlays(const std::string& name) {
        window.requestScreenshot(shotPath(name), true);
        frames(1);
        EXPECT_TRUE(window.lastScreenshotSaved()) << shotPath(name);
    }

    ScopedAppFolders folders;
    Engine engine;
    GameWindow window{engine};

private:
    std::string held_;  // the steering button the mouse holds
    int width_, height_;
    std::filesystem::path shots_;
};

}  // namespace vt::test
