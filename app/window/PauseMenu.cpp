/*
 * Draws the pause menu afresh in each call and returns the button pressed in that frame, or None;
 * it keeps no state and leaves acting on the choice to the caller, who must have an ImGui frame
 * open.
 */
#include "app/window/PauseMenu.h"

#include <imgui.h>

namespace vt {

PauseMenu::Choice PauseMenu::draw() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(0, 0, 0, 120));
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    Choice choice = Choice::None;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Paused", nullptr, flags)) {
        ImGui::TextUnformatted("Paused");
        ImGui::Separator();
        const ImVec2 size(220, 44);
        if (ImGui::Button("Resume", size)) choice = Choice::Resume;
        // This applies to the item just before it, so the focus starts on Resume.
        ImGui::SetItemDefaultFocus();
        if (ImGui::Button("Retry", size)) choice = Choice::Retry;
        if (ImGui::Button("Menu", size)) choice = Choice::Menu;
        if (ImGui::Button("Quit", size)) choice = Choice::Quit;
        ImGui::TextDisabled("Escape resumes");
    }
    // ImGui requires End() even when Begin() returned false.
    ImGui::End();
    return choice;
}

}  // namespace vt
