#pragma once
// Menus by keyboard and game-pad. The topmost active canvas marked navigable holds the focus: the
// arrow keys (W/A/S/D, the stick or the d-pad) move it to the button that lies that way on the
// screen among those a player can reach there, Enter, keypad Enter or Space (a game-pad's A)
// presses the focused one, and Escape (B) presses the reachable button marked cancel. Reachable are the buttons drawn
// after the last full-screen blocker of that canvas, so an open panel over a menu keeps the focus inside the panel.
#include "platform/scene/Ref.h"
#include "platform/ui/SpatialFocus.h"
#include "platform/ui/Vec2.h"

#include <vector>

namespace vt {

class Button;
class Canvas;
class Engine;
class Input;
class Scene;

class MenuNavigation {
public:
    // The canvas that holds the focus; null when no navigable canvas is active (a run).
    static Canvas* focusCanvas(const Scene& scene);
    // The buttons the focus moves among, top to bottom as drawn; empty without a focus canvas.
    static std::vector<Button*> reachableButtons(const Scene& scene);
    // The button Escape would press now; null when there is none.
    static Button* backButton(const Scene& scene);

    // One frame of navigation from the input's keys and axes.
    void update(Scene& scene, Input& input);
    Button* focused() const { return focused_.get(); }

private:
    void moveFocus(const std::vector<Button*>& buttons, Vec2 screen, FocusDirection direction);

    Ref<Button> focused_;
    int lastStickX_ = 0;
    int lastStickY_ = 0;
};

}  // namespace vt
