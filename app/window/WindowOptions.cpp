/*
 * Binds each command-line option to a field of the caller's WindowOptions, so the value a field
 * holds before the parse is its default. Options that depend on others, or are given as their
 * opposite, are settled after the parse. An empty result means the game should go on; a number is
 * the status to exit with.
 */
#include "app/window/WindowOptions.h"

#include "app/game/StartScene.h"

#include <CLI/CLI.hpp>

namespace vt {

std::optional<int> parseWindowOptions(int argc, char** argv, WindowOptions& o) {
    CLI::App app{"vantrek: a 3D arcade runner"};
    app.set_version_flag("--version", std::string("vantrek ") + VANTREK_VERSION);
    o.content = defaultContentFolder();
    app.add_option("--content", o.content, "Content folder (build.json, scenes/, templates/, sounds/)");
    app.add_option("--scene", o.scene, "Scene to start at: name, build index or scene file (default: the menu)");
    app.add_option("scene", o.scene, "Scene to start at (the same as --scene)");
    addSetupOptions(app, o.setup);
    app.add_option("--script", o.script, "Timed input script (JSON) to replay, as vantrek-sim takes it");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 switches)");
    wholeRange(app.add_option("--frame-cap", o.frameCap, "Frames per second at most (0: no cap)"), 0, 1000);
    wholeRange(app.add_option("--width", o.width, "Window width in points"), 64, 16384);
    wholeRange(app.add_option("--height", o.height, "Window height in points"), 64, 16384);
    // The flags switch things off while the fields say what is on, so they are parsed into locals
    // and turned round below.
    bool noVsync = false, noSound = false;
    app.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
    app.add_flag("--no-sound", noSound, "Do not open the sound device");
    app.add_flag("--frame-stats", o.frameStats, "Show the frame-time overlay from the start (F3 switches)");
    app.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG file (with --frames)");
    wholeRange(app.add_option("--frames", o.frames, "Stop after this many frames"), 1, 100000000);
    finiteRange(app.add_option("--dt", o.dt, "Fixed frame time in seconds instead of the real time"), 0.0001, 1.0);
    finiteRange(app.add_option("--safe-area", o.safeArea,
                               "Pixels the interface keeps clear at the left, top, right and bottom edges, e.g. "
                               "0,60,0,40 (as a phone's notch asks)")
                    ->expected(4)
                    ->delimiter(','),
                0.0, 4096.0);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version. exit prints the fitting text and returns 0
        // for those two, and an error status for bad options.
        return app.exit(e);
    }
    o.vsync = !noVsync;
    o.sound = !noSound;
    // A screenshot is of the last frame, so the run needs an end: without --frames it stops after
    // 60.
    if (!o.screenshot.empty() && o.frames <= 0) o.frames = 60;
    return std::nullopt;
}

}  // namespace vt
