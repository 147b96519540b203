/*
 * Checks the scenes of the build list for faults that would otherwise show up only in play: load
 * errors, required references left unset, templates that do not exist and tags that no object
 * carries. The rules come mostly from the type registry's field metadata, so a newly registered
 * field is covered without changes here. Each scene is loaded and walked together with the
 * templates its fields name, directly or through other templates. The findings of the scenes are
 * then merged without repeats, printed and turned into an exit status.
 */
#include "app/sim/LevelCheck.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TypeRegistry.h"
#include "settings/SetLanguage.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <set>

namespace vt {

// ---- what the game needs from a scene: the registry's field metadata ----

std::vector<RequiredReference> LevelCheck::requiredReferences() {
    std::vector<RequiredReference> list;
    for (const TypeInfo* info : TypeRegistry::instance().all())
        for (const FieldInfo& f : info->fields)
            if (f.required()) list.push_back({info->name, f.name, f.meta.requiredWhy, f.meta.requiredWhile});
    return list;
}

std::vector<TagField> LevelCheck::tagFields() {
    std::vector<TagField> list;
    for (const TypeInfo* info : TypeRegistry::instance().all())
        for (const FieldInfo& f : info->fields)
            if (f.meta.isTag) list.push_back({info->name, f.name});
    return list;
}

std::vector<LookedUpTag> LevelCheck::lookedUpTags() {
    std::vector<LookedUpTag> list;
    for (const TypeInfo* info : TypeRegistry::instance().all())
        for (const TagLookup& t : info->lookedUpTags) list.push_back({info->name, t.tag, t.why});
    return list;
}

// Load problems borrow LoadError's wording, which takes the line and column; the other kinds are
// described by file and place alone.
std::string LevelProblem::text() const {
    if (kind == Kind::Load) return LoadError{file, place, reason, line, column}.text();
    return file + ": " + place + ": " + reason;
}

// ---- walking a loaded scene and the templates it spawns ----

namespace {
using json = nlohmann::json;

// Built from the object upwards, putting each parent in front, so a Wheel under a Van gives
// "Van/Wheel".
std::string objectPath(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool isTemplateField(const FieldInfo& f) {
    const std::string type = f.typeName();
    return type == "template" || type == "list of template";
}

// The template names a field's value holds: one name, or a list with unset entries skipped.
std::vector<std::string> templateNames(const json& value) {
    std::vector<std::string> names;
    if (value.is_string()) names.push_back(value.get<std::string>());
    if (value.is_array())
        for (const auto& v : value)
            if (v.is_string()) names.push_back(v.get<std::string>());
    return names;
}

// Works on a field's JSON form, where an unset reference is null or an empty string. An empty list
// is neither, so it counts as set.
bool isUnset(const json& value) { return value.is_null() || (value.is_string() && value.get<std::string>().empty()); }

void addLoadErrors(const std::vector<LoadError>& errors, std::vector<LevelProblem>& out) {
    for (const LoadError& e : errors)
        out.push_back({LevelProblem::Kind::Load, e.file, e.place, e.reason, e.line, e.column});
}

// Walks one scene and the templates reachable from it, adding problems to the caller's list. An
// instance gathers tags, visited templates and library errors as it goes, so it serves a single
// walk.
class SceneWalk {
public:
    SceneWalk(Engine& engine, const std::string& sceneFile, const json* localTemplates, std::vector<LevelProblem>& out)
        : content_(contentFolderOf(engine)),
          sceneFile_(sceneFile),
          library_(engine, content_, libraryErrors_),
          out_(out) {
        // The local names are kept as well, so that follow can tell a template inside the scene
        // file from one with a file of its own.
        if (localTemplates) {
            library_.setLocalTemplates(sceneFile, *localTemplates, "/templates");
            for (const auto& [name, object] : localTemplates->items()) localNames_.insert(name);
        }
    }

    // The scene's objects come first and queue the templates they name; those queue more in turn
    // until none are left. Tags are compared only after that, because the object carrying a tag
    // may sit in the last template reached.
    void walkScene(const Scene& scene) {
        visitObjects(scene.allObjects(), {sceneFile_, "", true});
        while (!pending_.empty()) {
            // Copied before the pop, so the shared pointer keeps the template alive while its
            // objects are visited and new entries join the queue.
            const Pending next = pending_.front();
            pending_.pop_front();
            visitObjects(next.tpl->holder().allObjects(), next.where);
        }
        addLoadErrors(libraryErrors_, out_);
        checkTags();
    }

private:
    // Where an object tree comes from: its file, a prefix for places, and whether the names in it
    // may mean the scene file's own templates (template files stand on their own).
    struct Where {
        std::string file;
        std::string prefix;
        bool seeLocals;
    };
    struct Pending {
        std::shared_ptr<ObjectTemplate> tpl;
        Where where;
    };
    // One place that relies on a tag, held back until the carried tags are all known. why is empty
    // when the tag comes from a field.
    struct TagUse {
        std::string file;
        std::string place;
        std::string tag;
        std::string why;
    };

    // Static because the constructor uses it to initialise the first member. Without a content
    // folder service the result is empty, and follow then looks for no template files.
    static std::string contentFolderOf(Engine& engine) {
        const auto* folder = engine.service<ContentFolder>();
        return folder ? folder->path : std::string();
    }

    void visitObjects(const std::vector<GameObject*>& objects, const Where& where) {
        for (const GameObject* o : objects) {
            if (!o->tag().empty()) carried_.insert(o->tag());
            const std::string place = where.prefix + "object '" + objectPath(*o) + "'";
            for (const auto& c : o->components())
                if (const TypeInfo* info = c->typeInfo()) visitComponent(*c, *info, place, where);
        }
    }

    // Applies the registry's rules to one component, reading each field through its JSON form.
    // Unset references are reported at once, tags are noted for the end of the walk, and template
    // names are followed.
    void visitComponent(const Component& c, const TypeInfo& info, const std::string& objectPlace, const Where& where) {
        const std::string typePlace = objectPlace + ", " + info.name;
        for (const FieldInfo& f : info.fields) {
            if (!f.required() || !isUnset(f.write(c))) continue;
            // A conditional reference is demanded only while the named field of the same component
            // is true; if that field is false, an unset reference is accepted.
            if (!f.meta.requiredWhile.empty()) {
                const FieldInfo* condition = info.field(f.meta.requiredWhile);
                if (!condition || condition->write(c) != json(true)) continue;
            }
            out_.push_back({LevelProblem::Kind::UnsetReference, where.file, typePlace + "." + f.name,
                            "required reference is not set (" + f.meta.requiredWhy + ")"});
        }
        // The language chooser rewrites every widget the scene does not list as not shown.
        if (const auto* languages = dynamic_cast<const SetLanguage*>(&c))
            for (const auto& w : SetLanguage::widgets())
                if (languages->shows(w.field) && !(languages->*w.widget))
                    out_.push_back({LevelProblem::Kind::UnsetReference, where.file, typePlace + "." + w.field,
                                    "required reference is not set (a text the chosen language rewrites; list it "
                                    "in notShown when the scene has no such text)"});
        for (const FieldInfo& f : info.fields) {
            if (!f.meta.isTag) continue;
            const json value = f.write(c);
            if (value.is_string() && !value.get<std::string>().empty())
                uses_.push_back({where.file, typePlace + "." + f.name, value.get<std::string>(), ""});
        }
        for (const TagLookup& t : info.lookedUpTags) uses_.push_back({where.file, typePlace, t.tag, t.why});
        for (const FieldInfo& f : info.fields)
            if (isTemplateField(f))
                for (const std::string& name : templateNames(f.write(c))) follow(name, where, typePlace + "." + f.name);
    }

    // Resolves a template name and queues the template for a visit. A missing one is reported
    // against the field that named it, once for every such field, since this comes before the
    // visited test.
    void follow(const std::string& name, const Where& from, const std::string& place) {
        std::string reason;
        auto tpl = library_.find(name, from.seeLocals, reason);
        if (!tpl) {
            out_.push_back({LevelProblem::Kind::MissingTemplate, from.file, place,
                            "the template '" + name + "' does not exist: " + reason});
            return;
        }
        // Templates can name each other in a circle, such as A spawning B and B spawning A.
        // Queuing each one only once is what lets the walk end.
        if (!visited_.insert(tpl.get()).second) return;
        // Decides both where problems are reported and what the template's own names may mean. A
        // local template keeps the scene's file and still sees its neighbours; any other is
        // reported under its own file, such as "<content>/templates/Zombie1.json", and cannot see
        // the scene's templates.
        const bool local = from.seeLocals && localNames_.count(name);
        std::string file = from.file;
        if (!local) {
            const std::string path = content_ + "/templates/" + name + ".json";
            // With an error code, exists returns false on a file system error instead of throwing;
            // the place then keeps the referring file.
            std::error_code ec;
            if (!content_.empty() && std::filesystem::exists(path, ec)) file = path;
        }
        pending_.push_back({tpl, {file, "template '" + name + "', ", local}});
    }

    // A tag is satisfied by any object met in the walk, whether in the scene itself or in a
    // template it can reach.
    void checkTags() {
        for (const TagUse& use : uses_) {
            if (carried_.count(use.tag)) continue;
            std::string reason = "no object carries the tag '" + use.tag + "'";
            if (!use.why.empty()) reason += " (" + use.why + ")";
            out_.push_back({LevelProblem::Kind::UnknownTag, use.file, use.place, reason});
        }
    }

    // Members are initialised in the order declared, and library_ is built from content_ and
    // libraryErrors_, so both must stay above it.
    std::string content_;
    std::string sceneFile_;
    std::vector<LoadError> libraryErrors_;
    TemplateLibrary library_;
    std::set<std::string> localNames_;
    std::set<const ObjectTemplate*> visited_;
    std::deque<Pending> pending_;
    std::set<std::string> carried_;
    std::vector<TagUse> uses_;
    std::vector<LevelProblem>& out_;
};

}  // namespace

// ---- the check ----

LevelCheck::LevelCheck(Engine& engine) : engine_(engine) {}

// A scene that fails to load yields just its load errors, as there are no objects to walk.
std::vector<LevelProblem> LevelCheck::checkSceneFile(const std::string& path) {
    std::vector<LevelProblem> out;
    std::vector<LoadError> errors;
    auto scene = SceneLoader(engine_).loadScene(path, -1, errors);
    if (!scene) {
        addLoadErrors(errors, out);
        return out;
    }
    // The scene's own templates are read again from its file: the loaded scene keeps only copies.
    auto doc = readJsonFile(path, errors);
    // Points into doc, which therefore has to live until the walk is over. It is null when the
    // file has no "templates" entry.
    const json* locals = doc && doc->contains("templates") ? &(*doc)["templates"] : nullptr;
    SceneWalk(engine_, path, locals, out).walkScene(*scene);
    return out;
}

std::vector<LevelProblem> LevelCheck::checkBuildList() {
    std::vector<LevelProblem> all;
    std::set<std::string> seen;
    const auto& list = engine_.buildList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const BuildEntry& entry = list[i];
        std::vector<LevelProblem> found;
        // A path takes precedence over a source function, and an entry with neither adds no
        // problems.
        if (!entry.path.empty()) {
            found = checkSceneFile(entry.path);
        } else if (entry.source) {
            // A scene made in code: no file and no templates of its own.
            std::string error;
            auto scene = entry.source(engine_, static_cast<int>(i), error);
            if (scene) SceneWalk(engine_, entry.name, nullptr, found).walkScene(*scene);
            else found.push_back({LevelProblem::Kind::Load, entry.name, "", error});
        }
        // A template used by several scenes reports its own problems once.
        for (LevelProblem& p : found)
            if (seen.insert(p.text()).second) all.push_back(std::move(p));
    }
    return all;
}

namespace {
// The result serves as an exit status: 0 with no problems, otherwise 1. Two scenes with one fault
// end in "Level check: 2 scenes, 1 problem".
int printProblems(const std::vector<LevelProblem>& problems, std::size_t scenes) {
    for (const LevelProblem& p : problems) std::printf("%s\n", p.text().c_str());
    std::printf("Level check: %zu scene%s, %zu problem%s\n", scenes, scenes == 1 ? "" : "s", problems.size(),
                problems.size() == 1 ? "" : "s");
    std::fflush(stdout);
    return problems.empty() ? 0 : 1;
}
}  // namespace

// The scene count is the length of the build list, so scenes that failed to load are included.
int runLevelCheck(Engine& engine) {
    return printProblems(LevelCheck(engine).checkBuildList(), engine.buildList().size());
}

// For when the build list itself could not be read: its errors are printed in the same form, with
// a count of 0 scenes because none were checked.
int reportUnusableBuildList(const std::vector<LoadError>& errors) {
    std::vector<LevelProblem> problems;
    addLoadErrors(errors, problems);
    return printProblems(problems, 0);
}

}  // namespace vt
