#pragma once
// Command-line options of the headless runner (the windowed game shares the folder options).
#include "app/sim/GameSetup.h"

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

    // progress show / progress set
    std::string progressCommand;
    std::optional<int> progressLevel;
    std::optional<float> progressFlags;

    bool analyticsCommand = false;  // print the analytics outbox
};

// Parses argv; returns an exit status when the program should stop at once (help, bad options).
std::optional<int> parseSimOptions(int argc, char** argv, SimOptions& out);

// The content folder next to the executable's sources, or ./content.
std::string defaultContentFolder();

}  // namespace vt
