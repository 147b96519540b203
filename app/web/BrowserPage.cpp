/*
 * Wraps the page's three JavaScript calls (a number, a text, a message) in typed functions, so
 * that callers never handle raw strings or key names.
 */
#include "app/web/BrowserPage.h"

#include <cstdlib>

// web-library.js; each asks the page object the loader made.
extern "C" {
double vantrek_page_number(const char* what);
char* vantrek_page_text(const char* what);
void vantrek_page_tell(const char* what, const char* detail);
}

namespace vt::BrowserPage {

namespace {
// The returned buffer belongs to the caller: it is copied, then freed. A null answer becomes an
// empty string, and freeing null does nothing.
std::string text(const char* what) {
    char* raw = vantrek_page_text(what);
    std::string out = raw ? raw : "";
    std::free(raw);
    return out;
}
}  // namespace

void canvasSize(int& width, int& height) {
    width = static_cast<int>(vantrek_page_number("canvasWidth"));
    height = static_cast<int>(vantrek_page_number("canvasHeight"));
    // One unusable side replaces both, so 0 by 600 becomes 1280 by 720 and not a mix of the two.
    if (width <= 0 || height <= 0) {
        width = 1280;
        height = 720;
    }
}

ScreenInsets safeArea() {
    return {static_cast<float>(vantrek_page_number("safeLeft")), static_cast<float>(vantrek_page_number("safeTop")),
            static_cast<float>(vantrek_page_number("safeRight")),
            static_cast<float>(vantrek_page_number("safeBottom"))};
}

std::string collectorUrl() {
    std::string url = text("collector");
#ifdef VANTREK_WEB_COLLECTOR
    if (url.empty()) url = VANTREK_WEB_COLLECTOR;
#endif
    return url;
}

std::string startScene() { return text("scene"); }
// Any non-empty answer counts as yes, even "0".
bool autopilot() { return !text("autopilot").empty(); }

void gameStarted() { vantrek_page_tell("started", ""); }
void frameShown() { vantrek_page_tell("frame", ""); }
void sceneShown(const std::string& name) { vantrek_page_tell("scene", name.c_str()); }
void gameEnded() { vantrek_page_tell("ended", ""); }
void fail(const std::string& reason) { vantrek_page_tell("failed", reason.c_str()); }

}  // namespace vt::BrowserPage
