#pragma once
// What the game asks of its page (page/vantrek-page.js) and tells it: the folders the page
// mounted, the canvas size and safe areas, the collector named in the query string, the
// loading bar's last step and the messages the page shows over the game.
#include "platform/ui/SafeArea.h"

#include <string>

namespace vt::BrowserPage {

// Kept in the browser's IndexedDB: the page reads it back before the game starts and writes
// every change back soon after it is made (one transaction each time, so a closed tab leaves
// either the last whole state or the one before).
inline constexpr const char* kDataFolder = "/data";
// In memory for the tab's life.
inline constexpr const char* kCacheFolder = "/cache";
// Packed with the page (vantrek.data).
inline constexpr const char* kContentFolder = "/content";

// The canvas's size in CSS pixels.
void canvasSize(int& width, int& height);
// The insets the browser reports (env(safe-area-inset-*)), in drawable pixels.
ScreenInsets safeArea();
// The analytics collector: the page's "collector" query parameter, else the build's default; empty: none.
std::string collectorUrl();

// The "scene" query parameter: a build-list name or index; empty: the menu.
std::string startScene();
// Whether the "autopilot" query parameter is there.
bool autopilot();

void gameStarted();
void frameShown();
// The scene on screen now (the page shows its fullscreen button over the menu only).
void sceneShown(const std::string& name);
void gameEnded();
// The game cannot run: the page shows the reason instead of the canvas.
void fail(const std::string& reason);

}  // namespace vt::BrowserPage
