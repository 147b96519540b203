#include "app/web/BrowserPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace vt::BrowserPage {

namespace {
// Each call asks the page object the loader made; a page without it (a test's bare one) answers
// with nothing.
EM_JS(double, pageNumber, (const char* what), {
    const page = Module["vantrekPage"];
    return page ? Number(page.number(UTF8ToString(what))) || 0 : 0;
});
EM_JS(char*, pageText, (const char* what), {
    const page = Module["vantrekPage"];
    const text = page ? String(page.text(UTF8ToString(what)) || "") : "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, pageTell, (const char* what, const char* detail), {
    const page = Module["vantrekPage"];
    if (page) page.tell(UTF8ToString(what), UTF8ToString(detail));
});

std::string text(const char* what) {
    char* raw = pageText(what);
    std::string out = raw ? raw : "";
    std::free(raw);
    return out;
}
}  // namespace

void canvasSize(int& width, int& height) {
    width = static_cast<int>(pageNumber("canvasWidth"));
    height = static_cast<int>(pageNumber("canvasHeight"));
    if (width <= 0 || height <= 0) {
        width = 1280;
        height = 720;
    }
}

ScreenInsets safeArea() {
    return {static_cast<float>(pageNumber("safeLeft")), static_cast<float>(pageNumber("safeTop")),
            static_cast<float>(pageNumber("safeRight")), static_cast<float>(pageNumber("safeBottom"))};
}

std::string collectorUrl() {
    std::string url = text("collector");
#ifdef VANTREK_WEB_COLLECTOR
    if (url.empty()) url = VANTREK_WEB_COLLECTOR;
#endif
    return url;
}

void gameStarted() { pageTell("started", ""); }
void frameShown() { pageTell("frame", ""); }
void gameEnded() { pageTell("ended", ""); }
void fail(const std::string& reason) { pageTell("failed", reason.c_str()); }

}  // namespace vt::BrowserPage
