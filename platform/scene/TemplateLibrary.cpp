/*
 * Turns a template name into a built prototype, trying the scene's own definitions first, then the
 * engine, then a file under the content folder. Builds can nest: the tree builder is handed this
 * library, so a tree that names another template comes back into find while the outer build is
 * still open. The stack building_ records those open builds and serves both the cycle check and
 * the depth limit. Details of a fault go to the shared errors_ list, while `reason` carries a
 * short text for the caller. A build counts as failed when errors_ has grown since it began.
 */
#include "platform/scene/TemplateLibrary.h"

#include "platform/scene/Engine.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/JsonPlace.h"
#include "platform/scene/ObjectTreeBuilder.h"

#include <filesystem>

namespace vt {

namespace {
using json = nlohmann::json;

// Template names become file names: keep them to one plain name inside the templates folder.
bool usableFileName(const std::string& name) {
    // Only a leading dot is refused, so "crate.v2" passes while "..", ".crate" and "run/crate" do
    // not. The empty test must come first, since front() needs at least one character.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.front() != '.' && name.find('\0') == std::string::npos;
}
}  // namespace

TemplateLibrary::TemplateLibrary(Engine& engine, std::string contentFolder, std::vector<LoadError>& errors)
    : engine_(engine), contentFolder_(std::move(contentFolder)), errors_(errors) {}

void TemplateLibrary::setLocalTemplates(const std::string& file, const json& templates, const std::string& place) {
    localFile_ = file;
    if (!templates.is_object()) {
        errors_.push_back({file, place, "expected an object that maps template names to objects"});
        return;
    }
    for (const auto& [name, object] : templates.items()) {
        Local local;
        // Only the address of the JSON node is kept and nothing is built yet, so templates can
        // name each other whatever their order in the file.
        local.object = &object;
        local.place = jsonPlace(place, name);
        locals_[name] = std::move(local);
    }
}

void TemplateLibrary::buildRemainingLocals() {
    for (auto& [name, local] : locals_) {
        // Entries settled by an earlier lookup are skipped, so their errors are not listed a
        // second time.
        if (local.built || local.failed) continue;
        std::string reason;
        findLocal(name, local, reason);
    }
}

std::shared_ptr<ObjectTemplate> TemplateLibrary::find(const std::string& name, bool seeLocals, std::string& reason) {
    if (seeLocals) {
        auto it = locals_.find(name);
        // A local entry hides an engine or content template of the same name even when it has
        // failed; there is no fallback to findContent.
        if (it != locals_.end()) return findLocal(name, it->second, reason);
    }
    return findContent(name, reason);
}

const EngineSettings& TemplateLibrary::settings() const { return engine_.settings(); }

bool TemplateLibrary::roomToNest(const std::string& name, std::string& reason) const {
    const int limit = settings().maxTemplateNesting;
    // With a limit of 3, a third template may start while two are open, but a fourth is refused
    // with the chain "A -> B -> C -> D".
    if (static_cast<int>(building_.size()) < limit) return true;
    std::string chain;
    for (const auto& entry : building_) chain += entry.second + " -> ";
    reason =
        "templates are placed inside each other more than " + std::to_string(limit) + " deep (" + chain + name + ")";
    return false;
}

bool TemplateLibrary::inProgress(const std::string& key, const std::string& name, std::string& reason) const {
    bool found = false;
    std::string chain;
    // The chain starts at the first match, so with Outer, A and B open, asking for A gives "A -> B
    // -> A" without Outer. Keys carry a "local:" or "file:" prefix, so a local template and a file
    // template of the same name are not taken for a cycle.
    for (const auto& [k, n] : building_) {
        if (k == key) found = true;
        if (found) chain += n + " -> ";
    }
    if (!found) return false;
    reason = "the template '" + name + "' uses itself (" + chain + name + ")";
    return true;
}

std::shared_ptr<ObjectTemplate> TemplateLibrary::findLocal(const std::string& name, Local& local, std::string& reason) {
    if (local.built) return local.built;
    if (local.failed) {
        reason = "the template '" + name + "' has errors";
        return nullptr;
    }
    // The entry is not marked failed here, because the outer call that is still building it
    // decides its final state.
    if (inProgress("local:" + name, name, reason)) return nullptr;
    if (!roomToNest(name, reason)) return nullptr;  // not marked failed: shallower placements may use it
    // Pushed only after both checks, as inProgress would otherwise find this very entry.
    building_.emplace_back("local:" + name, name);
    local.built = build(name, *local.object, localFile_, local.place, true);
    building_.pop_back();
    if (!local.built) {
        local.failed = true;
        reason = "the template '" + name + "' has errors";
    }
    return local.built;
}

std::shared_ptr<ObjectTemplate> TemplateLibrary::findContent(const std::string& name, std::string& reason) {
    // The engine is asked before the name is tested as a file name, so a template loaded from
    // another path under a name like "props/crate" is still found.
    if (auto t = engine_.findTemplate(name)) return t;
    if (!usableFileName(name)) {
        reason = "'" + name + "' is not a template name";
        return nullptr;
    }
    if (contentFolder_.empty()) {
        reason = "no template '" + name + "' (it is not in this file nor loaded, and there is no content folder)";
        return nullptr;
    }
    const std::string path = contentFolder_ + "/templates/" + name + ".json";
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // queried is reported as a missing template.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        reason = "no template '" + name + "' (it is not in this file nor loaded, and there is no " + path + ")";
        return nullptr;
    }
    return loadFile(path, name, reason);
}

std::shared_ptr<ObjectTemplate> TemplateLibrary::loadFile(const std::string& path, const std::string& expectedName,
                                                          std::string& reason) {
    // A failed file is remembered by its path, so naming it again does not read it or list its
    // errors again.
    if (failedFiles_.count(path)) {
        reason = "the template file " + path + " has errors";
        return nullptr;
    }
    if (!expectedName.empty() && inProgress("file:" + expectedName, expectedName, reason)) return nullptr;
    // Depth depends on where the template is used, so the path is not put in failedFiles_ and a
    // shallower use can still load it.
    if (!roomToNest(expectedName.empty() ? path : expectedName, reason)) return nullptr;
    const std::size_t before = errors_.size();
    std::shared_ptr<ObjectTemplate> tpl;
    std::string name = expectedName;
    if (auto doc = readJsonFile(path, errors_)) {
        if (!doc->is_object()) {
            errors_.push_back({path, "", "expected an object with \"template\" and \"object\""});
        } else {
            for (const auto& [key, value] : doc->items())
                if (key != "template" && key != "object")
                    errors_.push_back({path, jsonPlace("", key), "unknown key \"" + key + "\""});
            const json* declared = doc->contains("template") ? &(*doc)["template"] : nullptr;
            if (!declared || !declared->is_string() || declared->get<std::string>().empty()) {
                errors_.push_back({path, declared ? "/template" : "", "a template file needs a \"template\" name"});
            } else if (!expectedName.empty() && declared->get<std::string>() != expectedName) {
                errors_.push_back({path, "/template",
                                   "the file declares the template '" + declared->get<std::string>() +
                                       "', but it is looked up as '" + expectedName + "'"});
            } else {
                name = declared->get<std::string>();
            }
            if (!doc->contains("object")) {
                errors_.push_back({path, "", "a template file needs an \"object\""});
            } else if (errors_.size() == before && !inProgress("file:" + name, name, reason)) {
                // The key holds the declared name, not the path, so a nested lookup that reaches
                // loadFile with this name is recognised as a cycle.
                building_.emplace_back("file:" + name, name);
                tpl = build(name, (*doc)["object"], path, "/object", false);
                building_.pop_back();
            }
        }
    }
    if (!tpl || errors_.size() > before) {
        failedFiles_.insert(path);
        reason = "the template file " + path + " has errors";
        return nullptr;
    }
    // Added only after a build without errors, so lookups through the engine do not meet a
    // half-built prototype.
    engine_.addTemplate(tpl);
    return tpl;
}

std::shared_ptr<ObjectTemplate> TemplateLibrary::build(const std::string& name, const json& object,
                                                       const std::string& file, const std::string& place,
                                                       bool seeLocals) {
    const std::size_t before = errors_.size();
    auto tpl = std::make_shared<ObjectTemplate>(name);
    ObjectTreeBuilder builder(tpl->holder(), file, *this, seeLocals, errors_);
    builder.buildOnto(tpl->root(), object, place);
    // Fields are read after the tree is built, since a reference may name an object that comes
    // later in the JSON.
    builder.readFields();
    // Compared with the count at the start, because errors_ may already hold errors from other
    // parts of the load.
    if (errors_.size() > before) return nullptr;
    return tpl;
}

}  // namespace vt
