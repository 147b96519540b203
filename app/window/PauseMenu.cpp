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
        if (ImGui::Button("Resume", ImVec2(160, 0))) choice = Choice::Resume;
        if (ImGui::Button("Quit", ImVec2(160, 0))) choice = Choice::Quit;
        ImGui::TextDisabled("Escape resumes");
    }
    ImGui::End();
    return choice;
}

}  // namespace vt
