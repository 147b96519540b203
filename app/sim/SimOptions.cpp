#include "app/sim/SimOptions.h"

#include <CLI/CLI.hpp>

#include <filesystem>

namespace vt {

std::string defaultContentFolder() {
    namespace fs = std::filesystem;
    if (fs::exists("content/build.json")) return "content";
    return std::string(VANTREK_SOURCE_DIR) + "/content";
}

std::optional<int> parseSimOptions(int argc, char** argv, SimOptions& o) {
    CLI::App app{"vantrek-sim: runs Vantrek scenes headless"};
    app.set_version_flag("--version", std::string("vantrek-sim ") + VANTREK_VERSION);
    o.content = defaultContentFolder();
    app.add_option("--content", o.content, "Content folder (build.json, scenes/, templates/)");
    app.add_option("--scene", o.scene, "Scene to start at: name, build index or scene file (default: the menu)");
    app.add_option("--frames", o.frames, "Number of frames to run");
    app.add_option("--seconds", o.seconds, "Seconds of game time to run");
    app.add_option("--dt", o.dt, "Fixed frame time in seconds")->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--script", o.script, "Timed input script (JSON) to replay");
    app.add_option("--report", o.report, "Write a JSON report of the final state to this file ('-' for stdout)");
    o.setup.defaultLogName = "vantrek-sim.log";
    addSetupOptions(app, o.setup);
    app.add_flag("--autopilot", o.autopilot, "Steer the van like a player to take flags and avoid obstacles");
    app.add_flag("--check", o.check, "Load every scene of the build list and report problems");

    CLI::App* progress = app.add_subcommand("progress", "Show or set the progress file of the data folder");
    progress->require_subcommand(1);
    CLI::App* show = progress->add_subcommand("show", "Print the progress record as one line of JSON");
    CLI::App* set = progress->add_subcommand("set", "Write a progress record through the game's own save");
    set->add_option("--level", o.progressLevel, "Progress level")->required();
    set->add_option("--flags", o.progressFlags, "Yellow-flag count")->required();
    CLI::App* analytics = app.add_subcommand(
        "analytics",
        "Print the analytics outbox of the data folder: one JSON line per report not yet delivered, oldest first");
    for (CLI::App* sub : {show, set, analytics}) {
        sub->add_option("--data-dir", o.setup.dataDir, "Persistent data folder");
        sub->add_option("--cache-dir", o.setup.cacheDir, "Temporary cache folder");
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (show->parsed()) o.progressCommand = "show";
    if (set->parsed()) o.progressCommand = "set";
    o.analyticsCommand = analytics->parsed();
    return std::nullopt;
}

}  // namespace vt
