#pragma once
// The templates one load can name: the scene file's own ones, those already in the engine, and
// <content>/templates/<name>.json read on demand and added to the engine. Each is built into its
// prototype once; a template that (through others) uses itself is an error.
#include "platform/scene/LoadError.h"
#include "platform/scene/TemplateRef.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vt {

class Engine;
struct EngineSettings;

class TemplateLibrary {
public:
    TemplateLibrary(Engine& engine, std::string contentFolder, std::vector<LoadError>& errors);

    // The scene-local templates of `file`: the object at `place` maps names to object trees. The
    // JSON must outlive the library.
    void setLocalTemplates(const std::string& file, const nlohmann::json& templates, const std::string& place);
    // Builds the local templates nothing named yet, so that their errors are reported as well.
    void buildRemainingLocals();
    Engine& engine() const { return engine_; }

    // The template of that name, built if needed; null with a reason. `seeLocals` is false for the
    // trees of template files, which stand on their own.
    std::shared_ptr<ObjectTemplate> find(const std::string& name, bool seeLocals, std::string& reason);
    // A template file at any path, added to the engine when it loads without error.
    // `expectedName` (when given) is the name the file must declare.
    std::shared_ptr<ObjectTemplate> loadFile(const std::string& path, const std::string& expectedName,
                                             std::string& reason);

    const EngineSettings& settings() const;

private:
    struct Local {
        const nlohmann::json* object = nullptr;
        std::string place;
        std::shared_ptr<ObjectTemplate> built;
        bool failed = false;
    };

    std::shared_ptr<ObjectTemplate> findLocal(const std::string& name, Local& local, std::string& reason);
    std::shared_ptr<ObjectTemplate> findContent(const std::string& name, std::string& reason);
    // Builds a prototype from an object tree; null when it has errors (they are in errors_).
    std::shared_ptr<ObjectTemplate> build(const std::string& name, const nlohmann::json& object,
                                          const std::string& file, const std::string& place, bool seeLocals);
    bool inProgress(const std::string& key, const std::string& name, std::string& reason) const;
    // False, with the reason, when building one more template would nest them too deep.
    bool roomToNest(const std::string& name, std::string& reason) const;

    Engine& engine_;
    std::string contentFolder_;
    std::vector<LoadError>& errors_;
    std::string localFile_;
    std::map<std::string, Local> locals_;
    std::set<std::string> failedFiles_;
    // Templates being built, outermost first, as "local:Name" or "file:Name".
    std::vector<std::pair<std::string, std::string>> building_;
};

}  // namespace vt
