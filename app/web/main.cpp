// vantrek-web: the game in a browser. The page (page/index.html) has mounted the persistent
// folder and read it back from the browser's storage before this runs; every frame is one
// animation-frame callback of the browser.
#include "app/game/GameSetup.h"
#include "app/game/GameTypes.h"
#include "app/game/StartScene.h"
#include "app/sim/Autopilot.h"
#include "app/web/BrowserPage.h"
#include "app/web/FetchDelivery.h"
#include "app/web/PageQuery.h"
#include "app/web/WebFrameClock.h"
#include "app/web/WebShareSheet.h"
#include "app/window/GameWindow.h"
#include "platform/core/Log.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ShareSheet.h"
#include "platform/store/AppFolders.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

// SDL2's helpers in the page's JavaScript (web-library.js).
extern "C" void vantrek_keep_sdl_helpers();

namespace {

struct WebGame {
    vt::Engine engine;
    vt::GameWindow window{engine};
    vt::WebFrameClock clock;
    vt::Autopilot autopilot;
    std::unique_ptr<vt::FetchDelivery> delivery;
    std::string sceneShown;
};

WebGame* game = nullptr;

void frame() {
    const vt::ScreenInsets safe = vt::BrowserPage::safeArea();
    vt::SafeArea::set(safe);
    const bool wasPaused = game->window.paused();
    if (!game->window.runFrame(game->clock.frameTime(wasPaused))) {
        // A page is not closed by its game: the menu's Quit ends the run and the page says so.
        emscripten_cancel_main_loop();
        game->window.present();
        vt::Log::info("The game has ended");
        vt::Log::flush();
        vt::BrowserPage::gameEnded();
        return;
    }
    game->window.present();
    game->clock.frameDone(wasPaused != game->window.paused());
    if (game->delivery) game->delivery->tick(emscripten_get_now() / 1000.0);
    if (game->engine.activeSceneName() != game->sceneShown) {
        game->sceneShown = game->engine.activeSceneName();
        vt::BrowserPage::sceneShown(game->sceneShown);
    }
    vt::BrowserPage::frameShown();
}

}  // namespace

int main() {
    vantrek_keep_sdl_helpers();
    vt::registerGameTypes();
    vt::SetupOptions setup;
    setup.dataDir = vt::BrowserPage::kDataFolder;
    setup.cacheDir = vt::BrowserPage::kCacheFolder;
    // The log goes to the browser's console and a file for the tab's life: kept in IndexedDB, each
    // line would rewrite the whole file there.
    setup.logFile = std::string(vt::BrowserPage::kCacheFolder) + "/vantrek.log";
    vt::setUpProcess(setup);

    game = new WebGame();  // lives as long as the page
    vt::Engine& engine = game->engine;
    vt::provideServices(engine, setup);
    // Reports go to the collector the page names (its query string or the build's default), off
    // when there is none, as on the desktop.
    const std::string collector = vt::BrowserPage::collectorUrl();
    if (!collector.empty()) game->delivery = vt::FetchDelivery::start(collector, vt::AppFolders::current().dataPath());
    const std::string content = vt::BrowserPage::kContentFolder;
    std::vector<vt::LoadError> errors;
    if (!vt::loadContent(engine, content, errors)) {
        vt::logLoadErrors(errors);
        vt::BrowserPage::fail("The game's content cannot be read");
        return 1;
    }
    // The page's "scene" query parameter starts elsewhere than the menu, as the desktop's --scene does.
    std::unique_ptr<vt::Scene> first = vt::buildStartScene(engine, vt::BrowserPage::startScene(), content);
    if (!first) {
        vt::BrowserPage::fail("The game's first scene cannot be read");
        return 1;
    }

    vt::GameWindowOptions options;
    vt::BrowserPage::canvasSize(options.window.width, options.window.height);
    options.frameCap = 0;  // the browser paces frames
    options.window.vsync = true;
    options.contentFolder = content;
    std::string error;
    if (!game->window.open(options, error)) {
        vt::Log::error("Cannot open the game window: " + error);
        vt::BrowserPage::fail("The game cannot draw in this browser: " + error);
        return 1;
    }
    // The share sheet of the browser (the Web Share API, or a download and the clipboard).
    engine.provide<vt::ShareSheet>(std::make_shared<vt::WebShareSheet>(engine.service<vt::MainThreadQueue>()));
    engine.adoptScene(std::move(first));
    vt::PageQuery::attach(engine, game->window);
    // The page's "autopilot" query parameter lets the headless runner's player steer, as
    // vantrek-sim --autopilot does: the browser test's way to a finish.
    if (vt::BrowserPage::autopilot()) engine.setBeforeFrameHook([](vt::Engine& e, float) { game->autopilot.drive(e); });
    vt::BrowserPage::gameStarted();
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
