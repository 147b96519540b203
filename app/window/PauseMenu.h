#pragma once
// The pause overlay: the game stands still behind a dimmed screen until the player resumes
// or quits.
namespace vt {

class PauseMenu {
public:
    enum class Choice { None, Resume, Quit };
    // Draws the menu in the current overlay frame; what the player chose in it.
    static Choice draw();
};

}  // namespace vt
