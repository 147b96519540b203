#pragma once
// The SDL window with its OpenGL context (3.3 core on desktops, ES 3 on phones), loaded through
// libepoxy. Resizable and aware of high-DPI screens: drawing uses the drawable size in pixels.
#include <SDL.h>

#include <string>

namespace vt {

struct WindowConfig {
    std::string title = "Vantrek";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests and benchmarks need no visible window
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Opens the window and makes its context current; false with a reason.
    bool open(const WindowConfig& config, std::string& error);
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }
    // The size in pixels that GL draws to, and the size in window points that events use.
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    // The window's events say its size may have changed: ask the display again.
    void sizeMayHaveChanged() { drawable_.known = false; }

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void swap();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    // The drawable's real size, which costs round trips to the X server, kept for as long as SDL
    // reports the same size and no window event came.
    struct DrawableSize {
        int reportedWidth = 0, reportedHeight = 0, width = 0, height = 0;
        bool known = false;
    };
    mutable DrawableSize drawable_;
};

}  // namespace vt
