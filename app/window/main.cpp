// vantrek: the game in a window.
#include "app/game/GameSetup.h"
#include "app/game/GameTypes.h"
#include "app/game/StartScene.h"
#include "app/sim/InputScript.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowOptions.h"
#include "platform/core/Log.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "storage/SaveSystem.h"

#include <SDL.h>

// Sets up the process, engine and content, builds the first scene, runs the window and then shuts
// down in order. Anything that fails before the frames start returns 1.
int main(int argc, char** argv) {
    vt::registerGameTypes();
    vt::WindowOptions o;
    if (auto exit = vt::parseWindowOptions(argc, argv, o)) return *exit;
    vt::setUpProcess(o.setup);

    vt::Engine engine;
    vt::provideServices(engine, o.setup);
    // Declared after the engine and so destroyed before it, on the early returns as well.
    const vt::ServicesAtExit servicesAtExit(engine);
    {
        std::vector<vt::LoadError> errors;
        if (!vt::loadContent(engine, o.content, errors)) {
            vt::logLoadErrors(errors);
            return 1;
        }
    }
    vt::InputScript script;
    if (!o.script.empty()) {
        std::string error;
        if (!script.load(o.script, error)) {
            vt::Log::error(error);
            return 1;
        }
    }

    // A scene that cannot be loaded is reported before any window opens.
    std::unique_ptr<vt::Scene> first = vt::buildStartScene(engine, o.scene, o.content);
    if (!first) return 1;

    int status = 0;
    {
        vt::GameWindow window(engine);
        vt::GameWindowOptions wo;
        wo.window.width = o.width;
        wo.window.height = o.height;
        wo.window.fullscreen = o.fullscreen;
        // With a fixed frame time the game's clock does not follow the display, so both vsync and
        // the frame cap are turned off.
        wo.window.vsync = o.vsync && o.dt <= 0;
        wo.frameCap = o.dt > 0 ? 0 : o.frameCap;
        wo.fixedFrameTime = o.dt;
        wo.showFrameStats = o.frameStats;
        wo.sound = o.sound;
        wo.contentFolder = o.content;
        if (o.safeArea.size() == 4) wo.safeArea = {o.safeArea[0], o.safeArea[1], o.safeArea[2], o.safeArea[3]};
        std::string error;
        if (!window.open(wo, error)) {
            vt::Log::error("Cannot open the game window: " + error);
            return 1;
        }
        engine.adoptScene(std::move(first));
        engine.releaseFreedMemory();
        // The script's clock lives as long as the frames that read it.
        double elapsed = 0;
        long long frame = 0;
        if (!o.script.empty()) {
            engine.setBeforeFrameHook([&](vt::Engine& e, float dt) {
                // The script sees the time before this frame: with a dt of 0.02 the calls get 0,
                // 0.02, 0.04 and frames 0, 1, 2.
                script.apply(e, elapsed, frame++);
                elapsed += dt;
            });
        }
        if (!o.screenshot.empty()) {
            // With --frames 60 this runs 59, and the single frame below is the sixtieth, the one
            // saved. With 1 it is skipped.
            if (o.frames > 1) window.run(o.frames - 1);  // run(0) would run until quit
            window.requestScreenshot(o.screenshot);
            window.runFrame(o.dt > 0 ? o.dt : 1.0f / 60);
            // A picture that was not saved changes only the exit status; the shutdown below still
            // runs.
            if (!window.lastScreenshotSaved()) status = 1;
        } else {
            window.run(o.frames);
        }
        // The hook refers to elapsed and frame, which end with this block while the engine lives
        // on, so it is taken out first.
        engine.setBeforeFrameHook(nullptr);
    }
    // The window is already destroyed here. Saves are waited for before the services finish, and
    // the log is flushed after both so that their messages are included.
    vt::SaveSystem::waitForSaves();
    vt::finishServices(engine);
    vt::Log::flush();
    SDL_Quit();
    return status;
}
