#pragma once
// The window's own dialogs (the pause menu and the local services' sign-in, leaderboard,
// achievements, share sheet and rating) in the look of the game's panels: a dimmed screen, a
// rounded dark panel under a yellow title, centred lines, coloured rounded buttons and the white
// focus ring of the game's menus. They are laid out in the game's canvas units (a 1920 x 1080
// reference scaled so that it stays on the screen), never smaller than reads well, and shrunk to
// fit a small window.
//
// Keys and game-pads work them as they work the game's menus: the arrows (W/A/S/D, the d-pad or
// the stick) move the focus to the item that lies that way, Enter, keypad Enter or Space (A)
// press it. Keys are taken from the window's events as they come, so a tap shorter than a frame
// is never lost. A dialog opens with the focus on its first item, and shows it.
//
// Drawn with Dear ImGui in the overlay's frame: beginFrame(), the dialogs (begin ... end; the
// last one drawn in a frame holds the keys from the next), endFrame().
#include "platform/ui/Rect.h"
#include "platform/ui/SpatialFocus.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class DialogKit {
public:
    // Button colours, as the game's screens use them.
    enum class Tone {
        Go,     // green: the way on (resume, sign in, submit)
        Plain,  // blue
        Back,   // grey: back, close, cancel, not now
        Stop,   // red: retry
        Quiet,  // slate: lesser choices
    };

    // Sizes in canvas units, as the game's panels have them.
    static constexpr float kTitleSize = 64;
    static constexpr float kTextSize = 36;
    static constexpr float kSmallSize = 30;
    static constexpr float kButtonHeight = 96;
    static constexpr float kCaptionSize = 44;

    // Takes the keys and game-pad input a dialog answers; true when the event was one of them.
    bool handleEvent(const SDL_Event& event);

    void beginFrame();
    void endFrame();

    // A dimmed screen that takes every pointer meant for the game, and the panel centred on it
    // under its title. `key` names the dialog: a dialog of another key starts at its first item.
    void begin(const std::string& key, const std::string& title);
    void end();

    // Content, top to bottom, each line centred; sizes and widths in canvas units; color 0 is
    // the panels' text colour.
    void text(const std::string& s, float size = kTextSize, std::uint32_t color = 0);
    void wrapped(const std::string& s, float width, float size = kTextSize, std::uint32_t color = 0);
    void problem(const std::string& s);
    void spacing(float units = 16);
    // Starts a centred row of items that take this width together; sameLine() between them.
    void row(float totalWidth);
    void sameLine(float gap = 24);
    // True once when clicked, tapped, or pressed with the focus on it.
    bool button(const char* id, const std::string& caption, Tone tone, float width, bool enabled = true);
    // A one-line text field, focused like a button; true when Enter was pressed in it.
    bool textField(const char* id, char* buffer, std::size_t size, float width);
    // A focusable square the caller draws in; true once when pressed. `where` gets its screen
    // rect, `focused` whether the focus is on it.
    bool square(const char* id, float side, Rect& where, bool& focused);
    // A picture this many canvas units wide and high (a GL texture), centred.
    void image(unsigned texture, float width, float height);
    // One row of a table: texts from the left of cells this wide, the row centred as a whole.
    void cells(const std::vector<std::string>& values, const std::vector<float>& widths, float size = kSmallSize,
               std::uint32_t color = 0);

    // A short notice at the top of the screen, in a small panel of the same look, over everything
    // (dialogs too) and taking no keys; several stack downwards from y. Returns the y below it.
    // Outside begin ... end.
    float notice(const std::string& text, float y);

    // Pixels per canvas unit of the dialog being drawn.
    float scale() const { return scale_; }

    // For tests: the panel of the dialog that held the keys in the last frame (screen pixels), and
    // the caption (or id) of its item with the focus.
    const Rect& lastPanel() const { return lastPanel_; }
    const std::string& focusedItem() const { return focusedName_; }

private:
    struct Move {
        FocusDirection direction;
        bool fromLetter;  // W/A/S/D: typing, when a text field has the focus
    };
    struct Item {
        std::uint32_t id;
        Rect rect;
        bool textField;
        std::string name;
    };
    struct Size {
        std::string key;
        float width = 0, height = 0;  // the panel in canvas units, as last drawn
    };

    // Registers a focusable item laid out at `rect`; true when the focus is on it.
    bool focusable(std::uint32_t id, const Rect& rect, bool textField, const std::string& name);
    void stickStep(int& last, float value, FocusDirection negative, FocusDirection positive);
    Size& sizeOf(const std::string& key);
    static float screenScale();
    void centre(float pixels);
    void applyQueuedKeys();

    std::vector<Move> moves_;
    bool pressQueued_ = false;
    bool spaceQueued_ = false;  // the press came from Space, which a text field types
    int stickX_ = 0, stickY_ = 0;

    std::string activeKey_;        // the dialog holding the keys
    std::string lastDrawnKey_;     // the last dialog begun this frame
    std::vector<Item> lastItems_;  // the active dialog's items as laid out in its last frame
    std::vector<Item> items_;      // this frame's, for the dialog being drawn
    std::uint32_t focus_ = 0;      // 0: the first focusable item takes it
    bool focusMoved_ = true;       // the focus came onto its item this frame
    bool refocusField_ = false;    // give the field back its keys after Enter
    bool drawingActive_ = false;
    bool pressNow_ = false;
    bool spaceNow_ = false;
    std::vector<Size> sizes_;
    float scale_ = 1;
    int styleColors_ = 0, styleVars_ = 0;
    Rect lastPanel_;
    std::string focusedName_;
};

}  // namespace vt
