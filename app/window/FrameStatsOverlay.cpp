/*
 * Keeps the latest 120 frame samples and shows their timing in a small ImGui window. record adds a
 * sample and drops the oldest beyond that limit, while the total of dropped time keeps growing.
 * draw recomputes its figures from the kept samples each time.
 */
#include "app/window/FrameStatsOverlay.h"

#include <imgui.h>

#include <algorithm>

namespace vt {

void FrameStatsOverlay::record(const FrameSample& sample) {
    last_ = sample;
    dropped_ += sample.dropped;
    recent_.push_back(sample);
    while (recent_.size() > 120) recent_.pop_front();
}

double FrameStatsOverlay::averageSeconds() const {
    if (recent_.empty()) return 0;
    double sum = 0;
    for (const auto& s : recent_) sum += s.seconds;
    return sum / static_cast<double>(recent_.size());
}

void FrameStatsOverlay::draw() const {
    double worst = 0;
    for (const auto& s : recent_) worst = std::max(worst, s.seconds);
    // At the left edge half way down: clear of the health bar and the flag count at the top and
    // of the steering and purchase buttons at the bottom.
    ImGui::SetNextWindowPos(ImVec2(8, ImGui::GetIO().DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0, 0.5f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    // The window sizes itself to its text and takes no mouse or keyboard input, so it cannot get
    // in the way of play.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Frame", nullptr, flags)) {
        const double avg = averageSeconds();
        // The rate is the inverse of the mean frame time: 0.02 seconds shows as 20.00 ms and 50
        // fps. With no samples both read 0.
        ImGui::Text("frame %.2f ms (%.0f fps), worst %.2f ms", avg * 1000, avg > 0 ? 1.0 / avg : 0.0, worst * 1000);
        double droppedRecently = 0;
        for (const auto& s : recent_) droppedRecently += s.dropped;
        ImGui::Text("steps this frame %d, dropped %.0f ms lately, %.2f s in all", last_.steps, droppedRecently * 1000,
                    dropped_);
        ImGui::Text("draw calls %d, meshes %zu", last_.drawCalls, last_.meshes);
    }
    // ImGui requires End after every Begin, even one that returned false.
    ImGui::End();
}

}  // namespace vt
