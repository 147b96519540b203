#pragma once
// The window's own Dear ImGui layer, over the game and its interface: the pause menu, the
// services' dialogs and the frame-time overlay. It reads the mouse and typed text through
// ImGui's SDL2 back-end.
#include <SDL.h>

#include <string>

struct ImGuiContext;

namespace vt {

class GlWindow;

class OverlayLayer {
public:
    OverlayLayer() = default;
    ~OverlayLayer();
    OverlayLayer(const OverlayLayer&) = delete;
    OverlayLayer& operator=(const OverlayLayer&) = delete;

    bool init(GlWindow& window, const std::string& fontPath, std::string& error);
    void processEvent(const SDL_Event& event);
    // Whether the overlay's windows are under the mouse (then the game does not get the press).
    bool wantsPointer() const;
    void beginFrame();
    void endFrame();

private:
    ImGuiContext* context_ = nullptr;
};

}  // namespace vt
