/*
 * Turns scene and template JSON into engine objects, collecting problems in the caller's error
 * list. Both scene entry points parse their input and end in build, which checks the top-level
 * keys, creates the scene, builds its objects, reads their fields, builds the remaining templates
 * and runs the load checks. Template loading hands its work to a TemplateLibrary made for that one
 * call.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/scene/SceneLoadCheck.h"

#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/JsonPlace.h"
#include "platform/scene/ObjectTreeBuilder.h"
#include "platform/scene/TemplateLibrary.h"

#include <exception>
#include <filesystem>

namespace vt {

namespace {
using json = nlohmann::json;

// An explicit folder wins over the engine's service; with neither, the result is an empty string.
std::string contentOf(Engine& engine, std::string given) {
    if (!given.empty()) return given;
    const auto* folder = engine.service<ContentFolder>();
    return folder ? folder->path : std::string();
}
}  // namespace

// The folder is settled here once, so a ContentFolder service added later does not affect this
// loader.
SceneLoader::SceneLoader(Engine& engine, std::string contentFolder)
    : engine_(engine), contentFolder_(contentOf(engine, std::move(contentFolder))) {}

std::unique_ptr<Scene> SceneLoader::loadScene(const std::string& path, int buildIndex, std::vector<LoadError>& errors) {
    auto doc = readJsonFile(path, errors);
    if (!doc) return nullptr;
    return build(*doc, path, buildIndex, errors);
}

std::unique_ptr<Scene> SceneLoader::loadSceneText(const std::string& text, const std::string& file, int buildIndex,
                                                  std::vector<LoadError>& errors) {
    auto doc = parseJsonText(text, file, errors);
    if (!doc) return nullptr;
    return build(*doc, file, buildIndex, errors);
}

std::unique_ptr<Scene> SceneLoader::build(const json& doc, const std::string& file, int buildIndex,
                                          std::vector<LoadError>& errors) {
    // The list may already hold entries from earlier loads, so success means that it did not grow:
    // with 2 entries on entry, a third one fails this scene.
    const std::size_t before = errors.size();
    if (!doc.is_object()) {
        errors.push_back({file, "", "expected an object with \"scene\" and \"objects\""});
        return nullptr;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "scene" && key != "objects" && key != "templates")
            errors.push_back({file, jsonPlace("", key), "unknown key \"" + key + "\""});
    std::string name = std::filesystem::path(file).stem().string();
    if (!doc.contains("scene")) errors.push_back({file, "", "a scene file needs a \"scene\" name"});
    else if (!doc["scene"].is_string() || doc["scene"].get<std::string>().empty())
        errors.push_back({file, "/scene", "expected the scene's name"});
    else name = doc["scene"].get<std::string>();
    const json* objects = doc.contains("objects") ? &doc["objects"] : nullptr;
    if (objects && !objects->is_array()) {
        errors.push_back({file, "/objects", "expected an array of objects"});
        // Treated as absent from here on, so the templates are still built and their errors
        // reported.
        objects = nullptr;
    }

    // Declared outside the try block because the build scope refers to the scene and must end
    // before the scene is destroyed or returned.
    std::unique_ptr<Scene> scene;
    try {
        scene = engine_.newScene(name, buildIndex);
        TemplateLibrary templates(engine_, contentFolder_, errors);
        if (doc.contains("templates")) templates.setLocalTemplates(file, doc["templates"], "/templates");
        // Fields are all set inside the scope: components see them when they hear they were added.
        Scene::BuildScope scope(*scene);
        ObjectTreeBuilder builder(*scene, file, templates, true, errors);
        if (objects)
            for (std::size_t i = 0; i < objects->size(); ++i)
                builder.build((*objects)[i], jsonPlace("/objects", i), nullptr);
        // Fields wait until the whole object tree exists, so a reference can name an object that
        // comes later in the file.
        builder.readFields();
        // A broken local template fails the scene even when no object uses it.
        templates.buildRemainingLocals();
        // The checks see only a scene that built without errors. They run inside the build scope,
        // before its components are told that they were added.
        if (errors.size() == before) {
            std::vector<std::string> problems;
            runSceneLoadChecks(*scene, engine_.settings(), problems);
            for (std::string& p : problems) errors.push_back({file, "", std::move(p)});
        }
    } catch (const std::exception& e) {
        // Recorded as an ordinary error, so the count comparison below discards the half-built
        // scene.
        errors.push_back({file, "", std::string("the scene could not be built: ") + e.what()});
    }
    if (errors.size() > before) return nullptr;
    return scene;
}

std::shared_ptr<ObjectTemplate> SceneLoader::loadTemplate(const std::string& name, std::vector<LoadError>& errors) {
    const std::size_t before = errors.size();
    std::string reason;
    std::shared_ptr<ObjectTemplate> tpl;
    try {
        TemplateLibrary templates(engine_, contentFolder_, errors);
        // There is no scene file here, hence no local templates to look among.
        tpl = templates.find(name, false, reason);
    } catch (const std::exception& e) {
        reason = std::string("the template could not be built: ") + e.what();
    }
    // The file's own errors say more than the summary; give the summary only when there are none.
    if (!tpl && errors.size() == before) errors.push_back({name, "", reason});
    return tpl;
}

std::shared_ptr<ObjectTemplate> SceneLoader::loadTemplateFile(const std::string& path, std::vector<LoadError>& errors) {
    const std::size_t before = errors.size();
    std::string reason;
    std::shared_ptr<ObjectTemplate> tpl;
    try {
        TemplateLibrary templates(engine_, contentFolder_, errors);
        // The empty expected name lets the file declare any name.
        tpl = templates.loadFile(path, "", reason);
    } catch (const std::exception& e) {
        reason = std::string("the template could not be built: ") + e.what();
    }
    if (!tpl && errors.size() == before) errors.push_back({path, "", reason});
    return tpl;
}

}  // namespace vt
