#include "app/window/GlWindow.h"

#include "platform/core/Log.h"

#include "app/window/GlApi.h"
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define VANTREK_GLX
#include <epoxy/glx.h>
#endif

#include <cstring>
#include <string>

namespace vt {

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        // The next window may get this one's id: leave none of its events behind.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }
    // SDL's video stays up for the process (SDL_Quit ends it): closing it would unload the GL
    // driver, and a window opened later would load it all over again.
}

bool GlWindow::open(const WindowConfig& config, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touches arrive as touches only, so one press is not also seen as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a player would see a game
    // that seems not to start. Run that way only when asked to (SDL_VIDEODRIVER=offscreen).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        error = std::string(
            "no display could be opened (set DISPLAY or WAYLAND_DISPLAY; to run without one, ask "
            "for it with SDL_VIDEODRIVER=offscreen)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
#ifdef VANTREK_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create the OpenGL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__
    // A browser gives a WebGL 2 context (GL ES 3) or none at all.
    if (epoxy_gl_version() < 30) {
        error = "OpenGL 3.3 or GL ES 3 is needed, found version " + std::to_string(epoxy_gl_version());
        return false;
    }
#endif
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync)
        Log::info("Vsync is not available; the frame cap keeps the pace");
    if (config.fullscreen) setFullscreen(true);
    Log::info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void GlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
#ifdef VANTREK_GLX
    if (drawable_.known && drawable_.reportedWidth == width && drawable_.reportedHeight == height) {
        width = drawable_.width;
        height = drawable_.height;
        return;
    }
    drawable_ = {width, height, width, height, true};
    // Without a window manager to carry it out, a fullscreen request leaves the X window at its
    // old size while SDL reports the screen's: drawing for the reported size would cut the
    // interface off. The GL drawable knows the size it really has.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0 && epoxy_has_glx(glXGetCurrentDisplay())) {
        Display* display = glXGetCurrentDisplay();
        const GLXDrawable drawable = glXGetCurrentDrawable();
        unsigned int w = 0, h = 0;
        if (display && drawable) {
            glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
            glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
            if (w > 0 && h > 0) {
                width = static_cast<int>(w);
                height = static_cast<int>(h);
                drawable_.width = width;
                drawable_.height = height;
            }
        }
    }
#endif
}
void GlWindow::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
    // In step with drawableSize when that had to correct SDL's figure, keeping the ratio of
    // pixels to points.
    int reportedW = 0, reportedH = 0, realW = 0, realH = 0;
    SDL_GL_GetDrawableSize(window_, &reportedW, &reportedH);
    drawableSize(realW, realH);
    if (reportedW > 0 && reportedH > 0 && (realW != reportedW || realH != reportedH)) {
        width = width * realW / reportedW;
        height = height * realH / reportedH;
    }
}

void GlWindow::setFullscreen(bool on) {
    if (!window_) return;
    sizeMayHaveChanged();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    else Log::warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace vt
