#pragma once
// Loads scene and template files (JSON) into the engine's scenes and templates.
//
// A scene file: {"scene": "<name>", "objects": [...], "templates": {"<name>": {...object...}}}.
// An object: {"name", "id", "tag", "active", "position": [x, y, z],
//             "rotation": [x, y, z, w] or {"euler": [x, y, z]}, "scale": [x, y, z],
//             "components": [{"type": "<registered type>", "<field>": value, ...}], "children": [...]}
// (every key but "name" optional), or a copy of a template:
//             {"use": "<template>", "name", "id", "tag", "active", "position", "rotation", "scale",
//              "children": [...extra children]}.
// Field values: {"ref": "<id, unique name or path from a root>"} names an object (a component
// field takes the component of its type on it), {"template": "<name>"} names a template: one of the
// file, one already in the engine, or <content>/templates/<name>.json. A template file:
// {"template": "<name>", "object": {...}}; its references stay within it.
//
// Every error found is reported with the file, the JSON place and the reason, and nothing is
// half-loaded: a scene with any error is discarded whole.
#include "platform/scene/LoadError.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRef.h"

#include <memory>
#include <string>
#include <vector>

namespace vt {

class Engine;

class SceneLoader {
public:
    // `contentFolder` holds templates/; empty takes the engine's ContentFolder service, if any.
    explicit SceneLoader(Engine& engine, std::string contentFolder = {});

    // A new scene of the engine (not yet active), or null with the errors appended.
    std::unique_ptr<Scene> loadScene(const std::string& path, int buildIndex, std::vector<LoadError>& errors);
    // The same from text; `file` names it in the errors.
    std::unique_ptr<Scene> loadSceneText(const std::string& text, const std::string& file, int buildIndex,
                                         std::vector<LoadError>& errors);

    // A template by name: one already in the engine, else <content>/templates/<name>.json, which is
    // then added to the engine. Null with the errors appended.
    std::shared_ptr<ObjectTemplate> loadTemplate(const std::string& name, std::vector<LoadError>& errors);
    // A template file at any path, added to the engine when it loads.
    std::shared_ptr<ObjectTemplate> loadTemplateFile(const std::string& path, std::vector<LoadError>& errors);

private:
    std::unique_ptr<Scene> build(const nlohmann::json& doc, const std::string& file, int buildIndex,
                                 std::vector<LoadError>& errors);

    Engine& engine_;
    std::string contentFolder_;
};

}  // namespace vt
