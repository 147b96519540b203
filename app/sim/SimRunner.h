#pragma once
// The headless runner: loads the build list, starts at a scene, runs frames with a fixed frame time,
// replays a script of timed inputs and reports the final state.
#include "app/sim/SimOptions.h"

namespace vt {

class Engine;

// Picks the scene to start at: a build-list name, a build index, or a scene file's path.
// False, with the error logged, when it names nothing loadable.
bool startScene(Engine& engine, const std::string& which, const std::string& contentFolder);

int runSimulation(const SimOptions& options);

}  // namespace vt
