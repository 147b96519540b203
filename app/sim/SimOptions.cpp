/*
 * Turns the command line into a SimOptions by binding each option to a field, parsing once, then
 * noting which subcommand was used. The parser writes a field only when its option is given, so
 * values set before the parse act as defaults. The result is either an exit status, on which the
 * caller must stop, or nothing, on which it goes on with the filled options.
 */
#include "app/sim/SimOptions.h"

#include "app/game/StartScene.h"

#include <CLI/CLI.hpp>

namespace vt {

std::optional<int> parseSimOptions(int argc, char** argv, SimOptions& o) {
    CLI::App app{"vantrek-sim: runs Vantrek scenes headless"};
    app.footer(
        "Exit status: 0 when the run (or command) went without errors; 1 when the content, the scene or the\n"
        "script cannot be loaded, or progress show finds no record; 2 when progress set refuses a value;\n"
        "3 when the run went on but logged errors (a save or preference that could not be written, a\n"
        "damaged file: see the log; a fresh install's missing progress file is no error of the run);\n"
        "4 when a replay (--replay) does not play back to the outcome it recorded;\n"
        "105 to 115 for options that are wrong or missing.");
    app.set_version_flag("--version", std::string("vantrek-sim ") + VANTREK_VERSION);
    // Set before the option is bound: it stays in place when --content is not given.
    o.content = defaultContentFolder();
    app.add_option("--content", o.content, "Content folder (build.json, scenes/, templates/)");
    // This pointer is kept, like those of the script, autopilot and variant options below, because
    // --replay names them all as options it cannot be combined with.
    CLI::Option* scene =
        app.add_option("--scene", o.scene, "Scene to start at: name, build index or scene file (default: the menu)");
    wholeRange(app.add_option("--frames", o.frames, "Number of frames to run"), 1, 1000000000);
    finiteRange(app.add_option("--seconds", o.seconds, "Seconds of game time to run"), 0.0001, 10000000.0);
    finiteRange(app.add_option("--dt", o.dt, "Fixed frame time in seconds"), 0.0001, 1.0);
    CLI::Option* script = app.add_option("--script", o.script, "Timed input script (JSON) to replay");
    app.add_option("--report", o.report, "Write a JSON report of the final state to this file ('-' for stdout)");
    o.setup.defaultLogName = "vantrek-sim.log";
    addSetupOptions(app, o.setup);
    CLI::Option* autopilot =
        app.add_flag("--autopilot", o.autopilot, "Steer the van like a player to take flags and avoid obstacles");
    // The range applies only to a value that is given, so the field's 0 remains free to mean "not
    // asked for"; --flag-layout 0 itself is refused.
    CLI::Option* flagLayout = wholeRange(
        app.add_option("--flag-layout", o.flagLayout, "Start with this flag layout and ramp (1 to 4)"), 1, 4);
    CLI::Option* securityGroup = wholeRange(
        app.add_option("--security-group", o.securityGroup, "Start with this security group (1 to 4)"), 1, 4);
    app.add_option(
        "--summary", o.summary,
        "Write the van's run (finished, time, flags, health left and lost, hazards met, what ended it) as one "
        "JSON line to this file ('-' for stdout); the run stops a second after the van is gone");
    app.add_flag("--check", o.check, "Load every scene of the build list and report problems");
    // A missing file is refused while parsing, with one of CLI11's own statuses instead of
    // ExitLoadFailed. The excluded options would choose the scene, its inputs or its variant,
    // which a recorded run brings with it. The exclusion works in whichever order the options are
    // typed.
    app.add_option("--replay", o.replay,
                   "Play a replay file back instead of a run (on scratch folders: the data folder is not touched) "
                   "and write its summary as --summary does (default: stdout); exit status 4 when it does not "
                   "reach the outcome it recorded")
        ->check(CLI::ExistingFile)
        ->excludes(scene, script, autopilot, flagLayout, securityGroup);
    app.add_option("--record", o.record, "Also write the replay of the run to this file");

    CLI::App* progress = app.add_subcommand("progress", "Show or set the progress file of the data folder");
    // Exactly one of show and set must follow, so a bare "progress" is a parse error and the two
    // can't both be parsed below.
    progress->require_subcommand(1);
    CLI::App* show = progress->add_subcommand("show", "Print the progress record as one line of JSON");
    CLI::App* set = progress->add_subcommand("set", "Write a progress record through the game's own save");
    set->add_option("--level", o.progressLevel, "Progress level (0 or more)")->required();
    set->add_option("--flags", o.progressFlags, "Yellow-flag count (0 or more, within the range of a float)")
        ->required();
    set->add_flag("--force", o.progressForce, "Accept a negative level or flag count");
    CLI::App* analytics = app.add_subcommand(
        "analytics",
        "Print the analytics outbox of the data folder: one JSON line per report not yet delivered, oldest first");
    CLI::App* replays = app.add_subcommand(
        "replays", "List the replays folder of the data folder: the best run of each level and the last runs");
    // These subcommands bind the same two fields as each other, so the code that runs them finds
    // the folders in o.setup whichever one was typed.
    for (CLI::App* sub : {show, set, analytics, replays}) {
        folderOption(sub->add_option("--data-dir", o.setup.dataDir, "Persistent data folder"));
        folderOption(sub->add_option("--cache-dir", o.setup.cacheDir, "Temporary cache folder"));
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as well, since CLI11 throws them as parse errors:
        // exit() prints their text and gives 0, while for a real mistake it prints the message and
        // gives a nonzero status.
        return app.exit(e);
    }
    // With neither show nor set parsed, progressCommand stays empty, which tells the caller that
    // no progress command was asked for.
    if (show->parsed()) o.progressCommand = "show";
    if (set->parsed()) o.progressCommand = "set";
    o.analyticsCommand = analytics->parsed();
    o.replaysCommand = replays->parsed();

    return std::nullopt;
}

}  // namespace vt
