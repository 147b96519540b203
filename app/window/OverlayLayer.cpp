#include "app/window/OverlayLayer.h"

#include "app/window/GlProgram.h"
#include "app/window/GlWindow.h"
#include "app/window/InterfaceFont.h"
#include "platform/core/Log.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace vt {

namespace {
// Glyphs are rasterised at this size (times the screen's density) and scaled to each text's size.
constexpr float kAtlasPoints = 48.0f;

// Keeps the layer's context current for one call and restores the caller's.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};
}  // namespace

OverlayLayer::~OverlayLayer() {
    if (!context_) return;
    {
        // The back-ends shut down against the current context, so this one must be current and
        // still exist.
        ContextScope scope(context_);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    // The scope restores what was current before, which after beginFrame() is this very context;
    // it is detached so that nothing points at it once destroyed.
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

bool OverlayLayer::init(GlWindow& window, const std::string& fontPath, std::string& error) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(previous);  // CreateContext makes the first context current
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    // Keys and game-pads move the dialogs' focus through DialogKit, as in the game's menus, not
    // through ImGui's own navigation.
    io.LogFilename = nullptr;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window.windowSize(ww, wh);
    window.drawableSize(dw, dh);
    const float dpi = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    // The game's interface font, large enough for the dialogs' titles, with Latin-1 as ImGui loads
    // it (the dialogs' own texts are English; every range of the game's canvases here as well made
    // LeakSanitizer's exit-time stop of the threads crash now and then in the window tests).
    // ImGui's own text (the frame times) is drawn at 18 points.
    ImFont* font = fontPath.empty() ? nullptr : io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kAtlasPoints * dpi);
    if (!font) io.Fonts->AddFontDefault();
    io.FontGlobalScale = font ? 18.0f / (kAtlasPoints * dpi) : 1.0f / dpi;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 6;
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context()) ||
        !InterfaceFont::initGlDrawing(GlProgram::versionLine())) {
        error = "the overlay cannot start on this window";
        return false;
    }
    return true;
}

void OverlayLayer::processEvent(const SDL_Event& event) {
    ContextScope scope(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

bool OverlayLayer::wantsPointer() const {
    ContextScope scope(context_);
    return ImGui::GetIO().WantCaptureMouse;
}

void OverlayLayer::beginFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void OverlayLayer::endFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace vt
