/*
 * Draws a fixed table of four buttons through the dialog kit and returns the one pressed in this
 * frame, keeping nothing between frames.
 */
#include "app/window/PauseMenu.h"

#include "app/window/DialogKit.h"
#include "app/window/OverlayTexts.h"

#include <imgui.h>

namespace vt {

PauseMenu::Choice PauseMenu::draw(DialogKit& kit) {
    namespace t = overlay_text;
    using Tone = DialogKit::Tone;
    constexpr float kWidth = 440;
    // Stays None on a frame without a press, so the caller can ask every frame.
    Choice choice = Choice::None;
    kit.begin("pause", t::kPaused);
    struct Entry {
        const char* id;
        const char* caption;
        Tone tone;
        Choice choice;
    };
    static constexpr Entry kEntries[] = {{"resume", t::kResume, Tone::Go, Choice::Resume},
                                         {"retry", t::kRetry, Tone::Stop, Choice::Retry},
                                         {"menu", t::kMenu, Tone::Back, Choice::Menu},
                                         {"quit", t::kQuit, Tone::Back, Choice::Quit}};
    for (const Entry& e : kEntries) {
        kit.row(kWidth);
        // Every entry is drawn even after a press; if two report one in the same frame, the later
        // in the table wins.
        if (kit.button(e.id, e.caption, e.tone, kWidth)) choice = e.choice;
    }
    kit.text(t::kEscapeResumes, DialogKit::kSmallSize, IM_COL32(0xc8, 0xd0, 0xe0, 0xff));
    kit.end();
    return choice;
}

}  // namespace vt
