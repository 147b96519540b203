#include "app/window/CanvasDrawer.h"

#include "app/window/GlProgram.h"
#include "app/window/InterfaceFont.h"
#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/render/PoseMotion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <set>
#include <vector>

namespace vt {

namespace {

// Glyphs are rasterised at this size and scaled to each text's size.
constexpr float kAtlasFontSize = 48.0f;
// From one line of a text to the next, in font sizes.
constexpr float kLinePitch = 1.2f;
// Texts drawn larger than this many pixels use the large font, when it has their characters.
constexpr float kLargeFontSize = 144.0f;
constexpr float kLargeFrom = 80.0f;

bool printableAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Darkening scales red, green and blue but leaves alpha alone, so a pressed button keeps its
// opacity.
ImU32 toImColor(const Color& c, float darken = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r * darken, c.g * darken, c.b * darken, c.a));
}

// Sprite names compare without case and separators: "arrowLeft", "arrow_left" and "Arrow-Left" agree.
std::string spriteKey(const std::string& name) {
    std::string k;
    for (char ch : name)
        if (ch != '_' && ch != '-' && ch != ' ') k += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return k;
}

void drawImage(ImDrawList& dl, const Image& image, const Rect& r, float darken) {
    const ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
    const ImU32 col = toImColor(image.color, darken);
    const std::string s = spriteKey(image.sprite);
    const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    if (s.empty() || s == "rect") {
        dl.AddRectFilled(a, b, col);
    } else if (s == "rounded") {
        dl.AddRectFilled(a, b, col, std::min(r.width, r.height) * 0.25f);
    } else if (s == "circle") {
        // The shorter side sets the diameter: a 200 by 100 rectangle gets a centred circle of
        // radius 50, not an ellipse.
        dl.AddCircleFilled(c, std::min(r.width, r.height) * 0.5f, col, 48);
    } else if (s == "arrowleft") {
        // The corners run clockwise on screen, as in the other arrows, because ImGui's
        // anti-aliased fill depends on that winding.
        dl.AddTriangleFilled(ImVec2(a.x, c.y), ImVec2(b.x, a.y), ImVec2(b.x, b.y), col);
    } else if (s == "arrowright") {
        dl.AddTriangleFilled(ImVec2(b.x, c.y), ImVec2(a.x, b.y), ImVec2(a.x, a.y), col);
    } else if (s == "arrowup") {
        dl.AddTriangleFilled(ImVec2(c.x, a.y), ImVec2(b.x, b.y), ImVec2(a.x, b.y), col);
    } else if (s == "arrowdown") {
        dl.AddTriangleFilled(ImVec2(c.x, b.y), ImVec2(a.x, a.y), ImVec2(b.x, a.y), col);
    } else {
        // Remembers names for the life of the process, so a sprite drawn every frame is warned
        // about once. The raw name is stored, so two spellings of one unknown sprite warn
        // separately.
        static std::set<std::string> warned;
        if (warned.insert(image.sprite).second)
            Log::warning("Unknown sprite '" + image.sprite + "': drawn as a plain rectangle");
        dl.AddRectFilled(a, b, col);
    }
}

// Around the button that the keyboard or game-pad would press.
// An animator on a widget or above it shows its pose's zoom (say the pulse of "show" as a panel
// appears) on everything under the animated widget, about that widget's centre. Drawing only:
// pointers keep hitting the widgets where they stand.
Rect posed(const Widget& w, const Rect& r, Vec2 screen, float& scale) {
    const Animator* a = w.object().getInParent<Animator>();
    if (!a || a->pose() == "idle") return r;
    // The length of the pose matrix's first column is its scale along x, which is used here for
    // both axes.
    const float zoom = glm::length(glm::vec3(PoseMotion::at(a->pose(), a->stateTime())[0]));
    if (zoom == 1.0f) return r;
    // Everything under one animator grows about the same point, which keeps the parts in place
    // relative to each other. If the animator's object has no widget, that point is the screen's
    // centre.
    const Widget* animated = a->object().get<Widget>();
    const Vec2 c = animated ? animated->screenRect(screen).center() : screen * 0.5f;
    // The caller's scale grows too, so that font size and focus ring follow the rectangle. With
    // centre x 100 and zoom 1.5, a rectangle at x 80 of width 40 moves to x 70 with width 60.
    scale *= zoom;
    return {c.x + (r.x - c.x) * zoom, c.y + (r.y - c.y) * zoom, r.width * zoom, r.height * zoom};
}

void drawFocusRing(ImDrawList& dl, const Rect& r, float scale) {
    // The ring lies outside the rectangle and is at least 2 pixels thick: at scale 0.25 the
    // computed 1.5 is raised to 2.
    const float gap = 8 * scale, thickness = std::max(6 * scale, 2.0f);
    const ImVec2 a(r.x - gap, r.y - gap), b(r.x + r.width + gap, r.y + r.height + gap);
    dl.AddRect(a, b, IM_COL32(255, 255, 255, 235), std::min(r.width, r.height) * 0.3f, 0, thickness);
}

void drawText(ImDrawList& dl, ImFont* font, ImFont* large, const Text& text, const Rect& r, float scale) {
    if (text.text.empty() || text.color.a <= 0) return;
    const float size = std::max(text.fontSize * scale, 1.0f);
    if (large && size > kLargeFrom && printableAscii(text.text)) font = large;
    // Lines broken at newlines and wrapped at the rectangle's width.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* p = text.text.c_str();
    const char* end = p + text.text.size();
    while (p <= end) {
        const char* nl = std::find(p, end, '\n');
        const char* s = p;
        do {
            const char* brk = r.width > 0 ? font->CalcWordWrapPositionA(size / font->FontSize, s, nl, r.width) : nl;
            if (brk == s) brk = s + 1 <= nl ? s + 1 : nl;  // a word wider than the rectangle
            lines.emplace_back(s, brk);
            s = brk;
            while (s < nl && *s == ' ') ++s;
        } while (s < nl);
        p = nl + 1;
    }
    // Wrapped lines keep a fifth of the size between them; a single line takes just its size.
    const float lineHeight = size * kLinePitch;
    const float total = size + lineHeight * (static_cast<float>(lines.size()) - 1);
    const int a = static_cast<int>(text.alignment);
    const int row = a / 3, col = a % 3;  // upper/middle/lower, left/center/right
    float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - total) * 0.5f : r.y + r.height - total;
    const ImU32 color = toImColor(text.color);
    // A shadow under the text, down and to the right by a twentieth of its size.
    const bool shadowed = text.shadow.a > 0;
    const ImU32 shadow = toImColor(Color{text.shadow.r, text.shadow.g, text.shadow.b, text.shadow.a * text.color.a});
    const float drop = std::max(size / 20, 1.0f);
    for (const auto& [s, e] : lines) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0, s, e).x;
        const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
        if (shadowed) dl.AddText(font, size, ImVec2(x + drop, y + drop), shadow, s, e);
        dl.AddText(font, size, ImVec2(x, y), color, s, e);
        y += lineHeight;
    }
}

}  // namespace

CanvasDrawer::~CanvasDrawer() {
    if (!context_) return;
    // The backend shuts down whichever context is current, so this one is selected first. It is
    // not restored if it was current already, since it no longer exists by then.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

bool CanvasDrawer::init(const std::string& fontPath, std::string& error) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!fontPath.empty()) font_ = InterfaceFont::add(*io.Fonts, fontPath, kAtlasFontSize);
    if (font_) largeFont_ = InterfaceFont::addLarge(*io.Fonts, fontPath, kLargeFontSize);
    if (!font_) {
        if (!fontPath.empty()) Log::warning("Cannot load the font " + fontPath + ": using the built-in one");
        ImFontConfig fallback;
        fallback.SizePixels = kAtlasFontSize / 3;
        font_ = io.Fonts->AddFontDefault(&fallback);
    }
    const bool ok = InterfaceFont::initGlDrawing(GlProgram::versionLine());
    ImGui::SetCurrentContext(previous);
    if (!ok) error = "the interface drawing cannot start on this GL";
    return ok;
}

void CanvasDrawer::checkGlyphs(const Text& text) {
    // Each distinct text is looked at once; a label whose number changes every frame stops being
    // looked at once the set is full.
    if (text.text.empty() || checkedTexts_.size() >= kCheckedTextsMax || !checkedTexts_.insert(text.text).second)
        return;
    const auto missing = InterfaceFont::missingGlyphs(*font_, text.text);
    if (missing.empty()) return;
    ++missingGlyphTexts_;
    Log::warning("The interface font has no glyph for " + InterfaceFont::codePoints(missing) + " in the text '" +
                 text.text + "' on '" + text.object().name() + "': those characters show as boxes");
}

// The countdown's look: the level's own 3-2-1 (yellow, with a shadow, a fifth of the screen's height).
void CanvasDrawer::drawBanner(ImDrawList& dl, Vec2 screen) {
    Text banner;
    banner.text = banner_;
    banner.fontSize = 240;
    banner.color = Color(1.0f, 0.82f, 0.12f, 1);
    banner.shadow = Color(0, 0, 0, 0.7f);
    banner.alignment = TextAlignment::MiddleCenter;
    const float scale = screen.y / 1080.0f;
    drawText(dl, font_, largeFont_, banner, Rect{0, screen.y * 0.5f - 200 * scale, screen.x, 260 * scale}, scale);
}

void CanvasDrawer::prepare(const Scene& scene, int width, int height) {
    drawCalls_ = 0;
    prepared_ = false;
    if (!context_ || width <= 0 || height <= 0) return;
    const std::vector<Widget*> widgets = WidgetTree::drawOrder(scene);
    if (widgets.empty() && banner_.empty()) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (const Widget* w : widgets) {
        const GameObject& o = w->object();
        const Canvas* canvas = w->canvas();
        float scale = canvas ? canvas->scale(screen) : 1.0f;
        const Rect r = posed(*w, w->screenRect(screen), screen, scale);
        const Button* button = o.get<Button>();
        const float darken = button && button->isPressed() ? 0.75f : 1.0f;
        if (const Image* image = o.get<Image>()) drawImage(dl, *image, r, darken);
        if (button && button->hasFocus()) drawFocusRing(dl, r, scale);
        if (const Text* text = o.get<Text>()) {
            drawText(dl, font_, largeFont_, *text, r, scale);
            checkGlyphs(*text);
        }
    }
    if (!banner_.empty()) drawBanner(dl, screen);
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; i < data->CmdListsCount; ++i) drawCalls_ += data->CmdLists[i]->CmdBuffer.Size;
    ImGui::SetCurrentContext(previous);
    prepared_ = true;
}

void CanvasDrawer::render() {
    if (!prepared_) return;
    prepared_ = false;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

}  // namespace vt
