#pragma once
// Draws every canvas of a scene's widget model over the rendered scene with Dear ImGui: images
// (plain, rounded, circles, arrows), buttons with a pressed look, bar fills and handles (plain
// widgets that the bars lay out), and texts in the DejaVu font, scaled from each canvas's
// reference resolution to the screen. It has an ImGui context of its own, so the game's
// interface and the window's overlays never share a frame.
#include "platform/ui/Vec2.h"

#include <set>
#include <string>
#include <utility>

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace vt {

class Scene;
class Text;

class CanvasDrawer {
public:
    CanvasDrawer() = default;
    ~CanvasDrawer();
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;

    // Needs a current GL context; fontPath empty: the default font.
    bool init(const std::string& fontPath, std::string& error);
    // Draws into the bound framebuffer of that pixel size.
    void draw(const Scene& scene, int width, int height) {
        prepare(scene, width, height);
        render();
    }
    // The two halves of draw(): laying the interface out (processor work alone, which may run
    // while GL is busy), then drawing it.
    void prepare(const Scene& scene, int width, int height);
    void render();
    int drawCalls() const { return drawCalls_; }
    // A big text in the middle of the screen over the interface (the resume countdown's number);
    // empty for none.
    void setBanner(std::string text) { banner_ = std::move(text); }
    const std::string& banner() const { return banner_; }
    // Distinct texts drawn so far with characters the font lacks (each is warned about once).
    int missingGlyphTexts() const { return missingGlyphTexts_; }

private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    ImFont* largeFont_ = nullptr;
    std::string banner_;  // for big texts of printable ASCII; null without a font file
    static constexpr std::size_t kCheckedTextsMax = 4096;
    std::set<std::string> checkedTexts_;
    int missingGlyphTexts_ = 0;
    void checkGlyphs(const Text& text);
    void drawBanner(ImDrawList& dl, Vec2 screen);
    int drawCalls_ = 0;
    bool prepared_ = false;
};

}  // namespace vt
