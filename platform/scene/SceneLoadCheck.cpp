/*
 * Keeps one list of checks and runs them in registration order over a built scene.
 */
#include "platform/scene/SceneLoadCheck.h"

namespace vt {

namespace {
std::vector<SceneLoadCheck>& sceneLoadChecks() {
    // Created on first use, so static initialisers of other files can register in any order.
    static std::vector<SceneLoadCheck> all;
    return all;
}
}  // namespace

bool registerSceneLoadCheck(SceneLoadCheck check) {
    sceneLoadChecks().push_back(std::move(check));
    return true;
}

void runSceneLoadChecks(const Scene& scene, const EngineSettings& settings, std::vector<std::string>& problems) {
    for (const SceneLoadCheck& check : sceneLoadChecks()) check(scene, settings, problems);
}

}  // namespace vt
