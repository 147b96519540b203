#include "app/game/StartScene.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

#include <cctype>
#include <filesystem>

namespace vt {

namespace {
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

std::string defaultContentFolder() {
    namespace fs = std::filesystem;
    if (fs::exists("content/build.json")) return "content";
    return std::string(VANTREK_SOURCE_DIR) + "/content";
}

bool startScene(Engine& engine, const std::string& which, const std::string& contentFolder) {
    if (which.empty()) return engine.loadSceneNow(0);
    if (allDigits(which)) {
        const int count = static_cast<int>(engine.buildList().size());
        if (which.size() > 9 || std::stoi(which) >= count) {
            Log::error("There is no scene " + which + " in the build list (its indices are 0 to " +
                       std::to_string(count - 1) + ")");
            return false;
        }
        return engine.loadSceneNow(std::stoi(which));
    }
    const int index = engine.buildIndexOf(which);
    if (index >= 0) return engine.loadSceneNow(index);
    if (std::filesystem::exists(which)) {
        std::vector<LoadError> errors;
        auto scene = SceneLoader(engine, contentFolder).loadScene(which, -1, errors);
        if (!scene) {
            for (const auto& e : errors) Log::error(e.text());
            return false;
        }
        engine.adoptScene(std::move(scene));
        return true;
    }
    Log::error("Scene '" + which + "' is neither in the build list nor a scene file");
    return false;
}

}  // namespace vt
