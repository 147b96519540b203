#pragma once
// The pause overlay: the game stands still behind a dimmed screen until the player resumes,
// starts the level again, goes back to the menu or quits. Mouse, touch, keys and game-pads all
// work it, as they work the window's other dialogs (DialogKit).
namespace vt {

class DialogKit;

class PauseMenu {
public:
    enum class Choice { None, Resume, Retry, Menu, Quit };
    // Draws the menu in the current overlay frame; what the player chose in it.
    static Choice draw(DialogKit& kit);
};

}  // namespace vt
