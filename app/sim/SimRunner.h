#pragma once
// The headless runner: loads the build list, starts at a scene, runs frames with a fixed frame time,
// replays a script of timed inputs and reports the final state.
#include "app/sim/SimOptions.h"

namespace vt {

int runSimulation(const SimOptions& options);

}  // namespace vt
