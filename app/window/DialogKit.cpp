#include "app/window/DialogKit.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

namespace vt {

namespace {

// The colours of the game's panels and buttons.
constexpr ImU32 kDim = IM_COL32(0, 0, 0, 160);
constexpr ImU32 kPanel = IM_COL32(0x1c, 0x23, 0x30, 0xf0);
constexpr ImU32 kTitle = IM_COL32(0xff, 0xd2, 0x1f, 0xff);
constexpr ImU32 kText = IM_COL32(0xe8, 0xec, 0xf4, 0xff);
constexpr ImU32 kProblem = IM_COL32(0xff, 0x73, 0x60, 0xff);
constexpr ImU32 kField = IM_COL32(0x2a, 0x33, 0x46, 0xff);
constexpr ImU32 kFocusRing = IM_COL32(255, 255, 255, 235);

ImU32 toneColor(DialogKit::Tone tone) {
    switch (tone) {
        case DialogKit::Tone::Go: return IM_COL32(0x2e, 0xa0, 0x43, 0xff);
        case DialogKit::Tone::Plain: return IM_COL32(0x2f, 0x7b, 0xff, 0xff);
        case DialogKit::Tone::Back: return IM_COL32(0x5a, 0x62, 0x70, 0xff);
        case DialogKit::Tone::Stop: return IM_COL32(0xd0, 0x45, 0x2f, 0xff);
        case DialogKit::Tone::Quiet: return IM_COL32(0x3a, 0x44, 0x58, 0xff);
    }
    return IM_COL32_WHITE;
}

ImU32 darker(ImU32 c, float f) {
    ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(v.x * f, v.y * f, v.z * f, v.w));
}

// The reference the game's canvases are laid out in.
constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
// Text of the panels never drawn smaller than this many pixels, whatever the window.
constexpr float kMinTextPixels = 13;
// From one line of a wrapped text to the next, in font sizes, as the game draws its texts.
constexpr float kLinePitch = 1.2f;
// Corners rounded no more than the padding (60 x 48) keeps the content inside them.
constexpr float kMostRounding = 120;
// What of the window a dialog may take at most.
constexpr float kMostOfWidth = 0.96f, kMostOfHeight = 0.94f;

Rect rectOf(ImVec2 at, ImVec2 size) { return {at.x, at.y, size.x, size.y}; }

// The ring the game's menus draw round the focused button (CanvasDrawer).
void focusRing(ImDrawList& dl, const Rect& r, float scale) {
    const float gap = 8 * scale, thickness = std::max(6 * scale, 2.0f);
    dl.AddRect(ImVec2(r.x - gap, r.y - gap), ImVec2(r.x + r.width + gap, r.y + r.height + gap), kFocusRing,
               std::min(r.width, r.height) * 0.3f, 0, thickness);
}

}  // namespace

bool DialogKit::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            // A held key is one step, as in the game's menus.
            if (e.key.repeat) return true;
            switch (e.key.keysym.sym) {
                case SDLK_UP: moves_.push_back({FocusDirection::Up, false}); return true;
                case SDLK_DOWN: moves_.push_back({FocusDirection::Down, false}); return true;
                case SDLK_LEFT: moves_.push_back({FocusDirection::Left, false}); return true;
                case SDLK_RIGHT: moves_.push_back({FocusDirection::Right, false}); return true;
                case SDLK_w: moves_.push_back({FocusDirection::Up, true}); return true;
                case SDLK_s: moves_.push_back({FocusDirection::Down, true}); return true;
                case SDLK_a: moves_.push_back({FocusDirection::Left, true}); return true;
                case SDLK_d: moves_.push_back({FocusDirection::Right, true}); return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                case SDLK_SPACE: pressQueued_ = true; return true;
                default: return false;
            }
        }
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP: moves_.push_back({FocusDirection::Up, false}); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: moves_.push_back({FocusDirection::Down, false}); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: moves_.push_back({FocusDirection::Left, false}); return true;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: moves_.push_back({FocusDirection::Right, false}); return true;
                case SDL_CONTROLLER_BUTTON_A: pressQueued_ = true; return true;
                default: return false;
            }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stickStep(stickX_, v, FocusDirection::Left, FocusDirection::Right);
                return true;
            }
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stickStep(stickY_, v, FocusDirection::Up, FocusDirection::Down);  // SDL's y points down
                return true;
            }
            return false;
        }
        default: return false;
    }
}

// Pushed past half way, the stick is one step; it steps again only once it has come back.
void DialogKit::stickStep(int& last, float value, FocusDirection negative, FocusDirection positive) {
    const int now = value > 0.5f ? 1 : value < -0.5f ? -1 : 0;
    if (now != 0 && now != last) moves_.push_back({now < 0 ? negative : positive, false});
    last = now;
}

void DialogKit::beginFrame() { lastDrawnKey_.clear(); }

void DialogKit::endFrame() {
    if (lastDrawnKey_ != activeKey_) {
        // Another dialog, or none: it starts at its first item.
        activeKey_ = lastDrawnKey_;
        lastItems_.clear();
        focus_ = 0;
        focusMoved_ = true;
    }
    if (activeKey_.empty()) {
        lastPanel_ = {};
        focusedName_.clear();
    }
    // Keys that found no dialog to take them are let go of.
    moves_.clear();
    pressQueued_ = false;
}

DialogKit::Size& DialogKit::sizeOf(const std::string& key) {
    for (Size& s : sizes_)
        if (s.key == key) return s;
    sizes_.push_back({key});
    return sizes_.back();
}

float DialogKit::screenScale() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float s = std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
    return std::max(s, kMinTextPixels / kTextSize);
}

void DialogKit::applyQueuedKeys() {
    std::vector<Rect> rects;
    rects.reserve(lastItems_.size());
    for (const Item& item : lastItems_) rects.push_back(item.rect);
    for (const Move& m : moves_) {
        auto at = std::find_if(lastItems_.begin(), lastItems_.end(), [&](const Item& i) { return i.id == focus_; });
        if (at == lastItems_.end()) break;
        // A text field with the focus takes the letters and the caret's keys.
        const bool sideways = m.direction == FocusDirection::Left || m.direction == FocusDirection::Right;
        if (at->textField && (m.fromLetter || sideways)) continue;
        const int from = static_cast<int>(at - lastItems_.begin());
        const int to = SpatialFocus::next(rects, from, m.direction);
        if (to != from) {
            focus_ = lastItems_[static_cast<std::size_t>(to)].id;
            focusMoved_ = true;
        }
    }
    pressNow_ = pressQueued_;
    moves_.clear();
    pressQueued_ = false;
}

void DialogKit::begin(const std::string& key, const std::string& title) {
    lastDrawnKey_ = key;
    // With no dialog on screen before, this one holds the keys from its first frame.
    if (activeKey_.empty()) activeKey_ = key;
    drawingActive_ = key == activeKey_;
    pressNow_ = false;
    if (drawingActive_) applyQueuedKeys();
    items_.clear();

    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // The game's canvas scale, raised until the text reads well, then lowered until the panel as
    // last drawn fits the window.
    float s = screenScale();
    const Size& last = sizeOf(key);
    if (last.width > 0 && last.height > 0)
        s = std::min({s, kMostOfWidth * screen.x / last.width, kMostOfHeight * screen.y / last.height});
    scale_ = s;

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(screen);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kDim);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin(("##backdrop-" + key).c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav);
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();

    // Rounded as the game's panels are (a quarter of the shorter side), within what the padding
    // keeps the content's corners clear of.
    const float rounding =
        last.width > 0 ? std::min(0.25f * std::min(last.width, last.height), kMostRounding) * s : 60 * s;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, rounding);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(60 * s, 48 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(24 * s, 32 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(18 * s, 12 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 16 * s);
    styleVars_ = 6;
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kPanel);
    ImGui::PushStyleColor(ImGuiCol_Text, kText);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, kField);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, kField);
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, kField);
    styleColors_ = 5;
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowFocus();
    ImGui::Begin(("##dialog-" + key).c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav);
    text(title, kTitleSize, kTitle);
}

void DialogKit::end() {
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // The size this frame's content asks for (what the window takes in the next): the window's own
    // size is still the last frame's, and nothing in a dialog's first frame.
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    Size& last = sizeOf(lastDrawnKey_);
    last.width = (window.DC.CursorMaxPos.x - window.Pos.x + padding.x) / scale_;
    last.height = (window.DC.CursorMaxPos.y - window.Pos.y + padding.y) / scale_;
    ImGui::End();
    ImGui::PopStyleColor(styleColors_);
    ImGui::PopStyleVar(styleVars_);
    if (!drawingActive_) return;
    lastPanel_ = rectOf(pos, size);
    // The focus on an item this frame no longer has (disabled, gone) goes to the first one.
    auto at = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.id == focus_; });
    if (at == items_.end() && !items_.empty()) {
        focus_ = items_.front().id;
        focusMoved_ = true;
    } else {
        focusMoved_ = false;
    }
    focusedName_ = at != items_.end() ? at->name : items_.empty() ? std::string() : items_.front().name;
    lastItems_ = items_;
}

bool DialogKit::focusable(std::uint32_t id, const Rect& rect, bool textField, const std::string& name) {
    if (!drawingActive_) return false;
    if (focus_ == 0) {
        focus_ = id;
        focusMoved_ = true;
    }
    items_.push_back({id, rect, textField, name});
    return focus_ == id;
}

void DialogKit::centre(float pixels) {
    const float left = ImGui::GetWindowContentRegionMin().x;
    const float width = ImGui::GetWindowContentRegionMax().x - left;
    ImGui::SetCursorPosX(left + std::max(0.0f, (width - pixels) * 0.5f));
}

void DialogKit::text(const std::string& s, float size, std::uint32_t color) {
    ImFont* font = ImGui::GetFont();
    const float px = size * scale_;
    const ImVec2 extent = font->CalcTextSizeA(px, FLT_MAX, 0, s.c_str(), s.c_str() + s.size());
    centre(extent.x);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(extent.x, px));
    ImGui::GetWindowDrawList()->AddText(font, px, at, color ? color : kText, s.c_str(), s.c_str() + s.size());
}

void DialogKit::wrapped(const std::string& s, float width, float size, std::uint32_t color) {
    ImFont* font = ImGui::GetFont();
    const float px = size * scale_;
    std::vector<std::string> lines;
    const char* p = s.c_str();
    const char* end = p + s.size();
    while (p < end) {
        const char* nl = std::find(p, end, '\n');
        const char* brk = font->CalcWordWrapPositionA(px / font->FontSize, p, nl, width * scale_);
        if (brk == p) brk = std::min(p + 1, nl);  // a word wider than the line
        lines.emplace_back(p, brk);
        p = brk;
        while (p < nl && *p == ' ') ++p;
        if (p == nl) ++p;
    }
    // The lines of a paragraph a fifth of their size apart, as the game's texts; the last one
    // spaced from what follows as any item is.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (!last)
            ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing,
                                ImVec2(ImGui::GetStyle().ItemSpacing.x, px * (kLinePitch - 1)));
        text(lines[i], size, color);
        if (!last) ImGui::PopStyleVar();
    }
}

void DialogKit::problem(const std::string& s) {
    if (!s.empty()) wrapped(s, 900, kTextSize, kProblem);
}

void DialogKit::spacing(float units) { ImGui::Dummy(ImVec2(1, units * scale_)); }

void DialogKit::row(float totalWidth) { centre(totalWidth * scale_); }

void DialogKit::sameLine(float gap) { ImGui::SameLine(0, gap * scale_); }

bool DialogKit::button(const char* id, const std::string& caption, Tone tone, float width, bool enabled) {
    const ImVec2 size(width * scale_, kButtonHeight * scale_);
    ImGui::PushID(id);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::BeginDisabled(!enabled);
    bool clicked = ImGui::InvisibleButton("##button", size);
    ImGui::EndDisabled();
    const bool held = ImGui::IsItemActive();
    const ImGuiID itemId = ImGui::GetItemID();
    const Rect rect = rectOf(at, size);
    bool focused = enabled && focusable(itemId, rect, false, caption);
    if (clicked && drawingActive_ && !focused) {
        focus_ = itemId;  // a click leaves the focus where it clicked
        focused = true;
    }
    if (focused && pressNow_) {
        clicked = true;
        pressNow_ = false;
    }
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    ImU32 color = toneColor(tone);
    if (!enabled) color = (color & ~IM_COL32_A_MASK) | IM_COL32(0, 0, 0, 110);
    else if (held) color = darker(color, 0.75f);
    dl.AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), color, std::min(size.x, size.y) * 0.25f);
    // The caption at its size, smaller when it would not fit.
    ImFont* font = ImGui::GetFont();
    float px = kCaptionSize * scale_;
    ImVec2 extent = font->CalcTextSizeA(px, FLT_MAX, 0, caption.c_str(), caption.c_str() + caption.size());
    if (extent.x > size.x * 0.9f) {
        px *= size.x * 0.9f / extent.x;
        extent = font->CalcTextSizeA(px, FLT_MAX, 0, caption.c_str(), caption.c_str() + caption.size());
    }
    dl.AddText(font, px, ImVec2(at.x + (size.x - extent.x) * 0.5f, at.y + (size.y - extent.y) * 0.5f),
               enabled ? IM_COL32_WHITE : IM_COL32(255, 255, 255, 140), caption.c_str(),
               caption.c_str() + caption.size());
    if (focused) focusRing(dl, rect, scale_);
    ImGui::PopID();
    return clicked && enabled;
}

bool DialogKit::textField(const char* id, char* buffer, std::size_t size, float width) {
    ImGui::PushID(id);
    const ImGuiID itemId = ImGui::GetID("##field");
    const float base = ImGui::GetFont()->FontSize * ImGui::GetIO().FontGlobalScale;
    ImGui::SetWindowFontScale(kTextSize * scale_ / base);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const Rect rect = rectOf(at, ImVec2(width * scale_, ImGui::GetFrameHeight()));
    const bool focused = focusable(itemId, rect, true, id);
    if (focused && (focusMoved_ || refocusField_)) {
        ImGui::SetKeyboardFocusHere();
        refocusField_ = false;
    }
    ImGui::SetNextItemWidth(width * scale_);
    const bool entered = ImGui::InputText("##field", buffer, size, ImGuiInputTextFlags_EnterReturnsTrue);
    if (ImGui::IsItemActivated() && drawingActive_) focus_ = itemId;  // clicked into
    // The keys took the focus away: the field lets go of the keyboard too.
    if (!focused && focusMoved_ && ImGui::IsItemActive()) ImGui::ClearActiveID();
    // Enter ends ImGui's editing; the field keeps the keys for another try.
    if (entered) refocusField_ = true;
    ImGui::SetWindowFontScale(1);
    if (focused) focusRing(*ImGui::GetWindowDrawList(), rect, scale_);
    ImGui::PopID();
    return entered;
}

bool DialogKit::square(const char* id, float side, Rect& where, bool& focused) {
    const ImVec2 size(side * scale_, side * scale_);
    ImGui::PushID(id);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    bool clicked = ImGui::InvisibleButton("##square", size);
    const ImGuiID itemId = ImGui::GetItemID();
    where = rectOf(at, size);
    focused = focusable(itemId, where, false, id);
    if (clicked && drawingActive_ && !focused) {
        focus_ = itemId;
        focused = true;
    }
    if (focused && pressNow_) {
        clicked = true;
        pressNow_ = false;
    }
    if (focused) focusRing(*ImGui::GetWindowDrawList(), where, scale_);
    ImGui::PopID();
    return clicked;
}

void DialogKit::image(unsigned texture, float width, float height) {
    centre(width * scale_);
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)),
                 ImVec2(width * scale_, height * scale_));
}

void DialogKit::cells(const std::vector<std::string>& values, const std::vector<float>& widths, float size,
                      std::uint32_t color) {
    float total = 0;
    for (float w : widths) total += w;
    centre(total * scale_);
    ImFont* font = ImGui::GetFont();
    const float px = size * scale_;
    ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(total * scale_, px));
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    for (std::size_t i = 0; i < values.size() && i < widths.size(); ++i) {
        const std::string& v = values[i];
        const ImVec4 clip(at.x, at.y, at.x + (widths[i] - 16) * scale_, at.y + px * 1.5f);
        dl.AddText(font, px, at, color ? color : kText, v.c_str(), v.c_str() + v.size(), 0, &clip);
        at.x += widths[i] * scale_;
    }
}

float DialogKit::notice(const std::string& text, float y) {
    // Drawn over every window, dialogs included.
    const float s = screenScale();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImFont* font = ImGui::GetFont();
    const float px = kTextSize * s;
    const ImVec2 extent = font->CalcTextSizeA(px, FLT_MAX, 0, text.c_str(), text.c_str() + text.size());
    const ImVec2 padding(40 * s, 20 * s);
    const ImVec2 a(screen.x * 0.5f - extent.x * 0.5f - padding.x, y);
    const ImVec2 b(screen.x * 0.5f + extent.x * 0.5f + padding.x, y + extent.y + 2 * padding.y);
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    dl.AddRectFilled(a, b, kPanel, std::min(b.x - a.x, b.y - a.y) * 0.25f);
    dl.AddText(font, px, ImVec2(a.x + padding.x, a.y + padding.y), kTitle, text.c_str(), text.c_str() + text.size());
    return b.y + 8 * s;
}

}  // namespace vt
