#pragma once
// Command-line options of the windowed game: the folder options it shares with the headless
// runner, and the window's own.
#include "app/game/GameSetup.h"

#include <optional>
#include <string>
#include <vector>

namespace vt {

struct WindowOptions {
    std::string content;  // folder holding build.json, scenes/, templates/ and sounds/
    std::string scene;    // name, build index or scene file; empty: the menu (index 0)
    SetupOptions setup;   // folders, log file, culture, quiet
    std::string script;   // timed inputs to replay, as the headless runner takes them

    bool fullscreen = false;
    int frameCap = 60;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool sound = true;
    bool frameStats = false;
    std::string screenshot;  // save the last frame as a PNG here
    int frames = 0;          // stop after this many frames (0: run until quit)
    float dt = 0;            // fixed frame time (0: real time)
    // Insets in pixels that the interface keeps clear (left, top, right, bottom), as a phone's
    // notch and rounded corners would need; empty: none.
    std::vector<float> safeArea;
};

// Parses argv; returns an exit status when the program should stop at once (help, version,
// bad options).
std::optional<int> parseWindowOptions(int argc, char** argv, WindowOptions& out);

}  // namespace vt
