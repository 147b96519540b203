#pragma once
// The JSON report of a scene's state: every object with name, tag, active flag and world position,
// and each behaviour's registered fields.
#include <nlohmann/json.hpp>

namespace vt {

class Engine;
class Scene;

nlohmann::json sceneReport(const Scene& scene);
nlohmann::json engineReport(const Engine& engine);

}  // namespace vt
