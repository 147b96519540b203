/*
 * Finds the content folder and turns a scene's name, index or file path into a Scene.
 * buildStartScene tries the build list first and a file second, and logs the reason when neither
 * works; startScene hands the result to the engine. The build list must be loaded before either is
 * called.
 */
#include "app/game/StartScene.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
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
    // Relative to the working directory, so a content folder there wins over the one beside the
    // sources.
    if (fs::exists("content/build.json")) return "content";
    return std::string(VANTREK_SOURCE_DIR) + "/content";
}

std::unique_ptr<Scene> buildStartScene(Engine& engine, const std::string& which, const std::string& contentFolder) {
    const int count = static_cast<int>(engine.buildList().size());
    int index = -1;
    if (which.empty()) {
        index = 0;
    } else if (allDigits(which)) {
        // Nine digits fit an int, so the length test keeps std::stoi from throwing; it must come
        // first.
        if (which.size() > 9 || std::stoi(which) >= count) {
            Log::error("There is no scene " + which + " in the build list (its indices are 0 to " +
                       std::to_string(count - 1) + ")");
            return nullptr;
        }
        index = std::stoi(which);
    } else {
        // A name not in the list gives an index that fails the test below, and is then tried as a
        // file.
        index = engine.buildIndexOf(which);
    }
    // Also keeps index 0 from being read out of an empty list.
    if (index >= 0 && index < count) {
        const BuildEntry& entry = engine.buildList()[static_cast<std::size_t>(index)];
        std::string error = "it has no source to load it from";
        std::unique_ptr<Scene> scene = entry.source ? entry.source(engine, index, error) : nullptr;
        if (!scene) Log::error("Scene '" + entry.name + "' couldn't be loaded: " + error);
        return scene;
    }
    if (std::filesystem::exists(which)) {
        std::vector<LoadError> errors;
        // The -1 stands where a build index would: this scene comes from a file, not from the
        // list.
        auto scene = SceneLoader(engine, contentFolder).loadScene(which, -1, errors);
        if (!scene) logLoadErrors(errors);
        return scene;
    }
    Log::error("Scene '" + which + "' is neither in the build list nor a scene file");
    return nullptr;
}

bool startScene(Engine& engine, const std::string& which, const std::string& contentFolder) {
    std::unique_ptr<Scene> scene = buildStartScene(engine, which, contentFolder);
    if (!scene) return false;
    engine.adoptScene(std::move(scene));
    engine.releaseFreedMemory();
    return true;
}

}  // namespace vt
