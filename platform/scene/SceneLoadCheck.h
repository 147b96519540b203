#pragma once
// Checks every scene file's scene passes once it is built, before its first frame: a part of the
// engine whose work grows with what a scene holds (the physics) bounds it here, so that a crafted
// file is refused with a reason instead of stalling the game. Register from a static initialiser.
#include <functional>
#include <string>
#include <vector>

namespace vt {

class Scene;
struct EngineSettings;

// Adds one reason to `problems` for each bound the scene goes past.
using SceneLoadCheck = std::function<void(const Scene&, const EngineSettings&, std::vector<std::string>& problems)>;

bool registerSceneLoadCheck(SceneLoadCheck check);
void runSceneLoadChecks(const Scene& scene, const EngineSettings& settings, std::vector<std::string>& problems);

}  // namespace vt
