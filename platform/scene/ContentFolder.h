#pragma once
// Where the game's data files live (build.json, scenes/, templates/). The build list loader gives
// it to the engine as a service; scene loading looks up templates/<name>.json there on demand.
#include <string>

namespace vt {

struct ContentFolder {
    std::string path;
};

}  // namespace vt
