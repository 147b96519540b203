#pragma once
// What the window tests share: a window that never waits for the display, and the SDL events a
// player's keyboard and mouse send.
#include "app/window/GameWindow.h"

#include <SDL.h>

namespace vt::test {

// A silent window of the given size drawn as fast as it can, with a fixed 1024 shadow map so that
// the pictures do not depend on the window's size. It keeps running without the focus, since test
// programs share one display.
inline GameWindowOptions testWindowOptions(int width, int height) {
    GameWindowOptions o;
    o.window.width = width;
    o.window.height = height;
    o.window.vsync = false;
    o.frameCap = 0;
    o.shadowMapSize = 1024;
    o.sound = false;
    o.pauseOnFocusLoss = false;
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

}  // namespace vt::test
