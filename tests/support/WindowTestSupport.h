#pragma once
// What the window tests share: a window that never waits for the display, the SDL events a
// player's keyboard and mouse send, and where the pictures go.
#include "app/window/GameWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vt::test {

// A silent window of the given size drawn as fast as it can, with a fixed 1024 shadow map so that
// the pictures do not depend on the window's size. It keeps running without the focus, since test
// programs share one display, and resumes from the pause menu at once (the resume countdown has
// its own test).
inline GameWindowOptions testWindowOptions(int width, int height) {
    GameWindowOptions o;
    o.window.width = width;
    o.window.height = height;
    o.window.vsync = false;
    o.frameCap = 0;
    o.shadowMapSize = 1024;
    o.sound = false;
    o.pauseOnFocusLoss = false;
    o.resumeCountdownSeconds = 0;
    return o;
}

inline SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The left mouse button at a window point.
inline SDL_Event mouseButtonEvent(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Where a test keeps its pictures: the folder `name` under the test's own folder `root` (never the
// working folder), or under the folder VANTREK_SCREENSHOT_DIR names when that is set, to look at
// them after the run. Made if need be.
inline std::filesystem::path screenshotFolder(const std::string& root, const std::string& name) {
    const char* dir = std::getenv("VANTREK_SCREENSHOT_DIR");
    std::filesystem::path folder = (dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(root)) / name;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace vt::test
