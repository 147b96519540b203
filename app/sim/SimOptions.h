#pragma once
// Command-line options of the headless runner (the windowed game shares the folder options).
#include "app/game/GameSetup.h"

#include <optional>
#include <string>

namespace vt {

struct SimOptions {
    std::string content;        // folder holding build.json, scenes/ and templates/
    std::string scene;          // name, build index or scene file; empty: the menu (index 0)
    std::optional<int> frames;  // how long to run
    std::optional<double> seconds;
    float dt = 0.02f;    // fixed frame time
    std::string script;  // timed inputs to replay
    std::string report;  // JSON report of the final state ("-" for stdout)
    SetupOptions setup;  // folders, log file, culture, quiet
    bool autopilot = false;
    bool check = false;
    int flagLayout = 0;     // 1..4: the run variant's flag layout and ramp; 0 leaves the stored counter
    int securityGroup = 0;  // 1..4: the run variant's security group; 0 leaves the stored counter
    std::string summary;    // the van's run as one JSON line ('-' for stdout); the run ends once it is over
    std::string replay;     // a replay file to play back instead of a run
    std::string record;     // also write the replay of the run to this file

    // progress show / progress set
    std::string progressCommand;
    std::optional<int> progressLevel;
    std::optional<double> progressFlags;
    bool progressForce = false;  // allow negative values

    bool analyticsCommand = false;  // print the analytics outbox
    bool replaysCommand = false;    // list the replays folder
};

// The exit statuses of vantrek-sim.
enum SimExit : int {
    ExitOk = 0,
    ExitLoadFailed = 1,     // the content, the scene or the script could not be loaded; no record to show
    ExitBadValue = 2,       // a value was refused (also CLI11's own statuses, above 100, for bad options)
    ExitRunErrors = 3,      // the run went on but logged errors: saves or preferences not written, damaged files
    ExitReplayDiffers = 4,  // a replay played back to another outcome than the one it recorded
};

// Parses argv; returns an exit status when the program should stop at once (help, bad options).
std::optional<int> parseSimOptions(int argc, char** argv, SimOptions& out);

}  // namespace vt
