#include "app/sim/LevelCheck.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <set>

namespace vt {

// ---- what the game needs from a scene ----

namespace {
std::vector<RequiredReference> buildRequiredReferences() {
    std::vector<RequiredReference> list = {
        // The van.
        {"Player", "healthBar", "the health bar that shows the van's health", ""},
        {"Player", "currentYellowFlags", "the label that shows the yellow-flag count", ""},
        {"Player", "ragPlayer", "the wreck left where the van dies, which the camera follows", ""},
        {"Player", "ragPlayerW", "the replacement left at the finish", "bDestroySelf"},
        {"HealthBarScript", "slider", "the bar that shows the health", ""},
        {"HealthBarScript", "fill", "the bar's fill, coloured by the gradient", ""},
        // Combat.
        {"VansGun", "vansGun1", "the muzzle every shot starts from", ""},
        {"VansGun", "player", "the van, without which the bullet trails never play", ""},
        {"DroneWeapon", "raycastOrigin", "the muzzle every shot starts from", ""},
        {"DroneWeapon", "trailEffect", "the tracer spawned with every shot", ""},
        {"Tree2", "TreeExplo", "the debris spawned when the obstacle breaks", ""},
        {"SpawnTrigger", "spawner", "the object switched on by a matching contact", ""},
        // Zombies.
        {"ZChasePlayer", "objectToFollow", "the target the zombie runs at", ""},
        {"ChasePlayer", "transformTowards", "the target the pursuit runs at", ""},
        {"ZombieScript", "objectToFollow", "the target the zombie faces", ""},
        {"LookAt", "objectToFollow", "the target the object faces", ""},
        // The camera and the followers.
        {"CamFollow", "player", "the van that the camera follows", ""},
        {"Zfollow", "player", "the van that the object follows", ""},
        {"ChasePlayerTrigger", "player", "the van that the volume follows", ""},
        {"EffectFollowPlayer", "player", "the van that the effect follows", ""},
        {"EffectFollowPlayer", "PlayerDeathEffect", "the sound played once the van is gone", ""},
        {"FollowPlayer", "player", "the van that the object follows", ""},
        {"NullPlayer", "player", "the van whose loss removes the object", ""},
        // The level flow.
        {"CheckPoint", "canvasObject", "the result canvas shown after the finish", ""},
        {"RagPlayer", "canvasObject", "the canvas shown a while after the wreck appears", ""},
        {"_gameSceneManager", "canvasOne", "the canvas shown a while after the van is gone", ""},
        {"LevelUpdate", "CurrentYellowFlags", "the label that shows the yellow-flag count", ""},
        {"LevelProgression", "CurrentYellowFlags", "the label that shows the yellow-flag count", ""},
    };
    // A turret battery fires from all sixteen muzzles.
    for (int i = 1; i <= 16; ++i)
        list.push_back({"GunScript", i == 1 ? "machineGun" : "machineGun" + std::to_string(i),
                        "one of the battery's sixteen muzzles", ""});
    return list;
}

const std::vector<TagField> kTagFields = {
    {"Player", "strTag"},        {"Player", "strTag2"},        {"Player", "strTag3"},
    {"Player", "strTag4"},       {"Player", "strTag5"},        {"Player", "SpeedBooster"},
    {"Player", "BlueFlag"},      {"Player", "YellowFlag"},     {"Player", "RedFlag"},
    {"Player", "AltiControl"},   {"Player", "AltiControl2"},   {"VansGun", "RedFlag"},
    {"GunScript", "Player"},     {"DroneTrigger", "Player"},   {"BulletForce", "tree"},
    {"SpawnTrigger", "Ground"},  {"SpawnTrigger", "Rock"},     {"SpawnTrigger", "Tree"},
    {"ZombieTrigger", "Player"}, {"ZombieTrigger2", "Player"}, {"ZombieAttackTrigger", "Player"},
    {"CamFollow", "AnimstrTag"}, {"CamFollow", "FlyStrTag"}, {"CheckPoint", "strTag"},
};

const std::vector<LookedUpTag> kLookedUpTags = {
    {"CamFollow", "RagVan", "the wreck that the camera follows once the van is gone"},
};
}  // namespace

const std::vector<RequiredReference>& LevelCheck::requiredReferences() {
    static const std::vector<RequiredReference> list = buildRequiredReferences();
    return list;
}
const std::vector<TagField>& LevelCheck::tagFields() { return kTagFields; }
const std::vector<LookedUpTag>& LevelCheck::lookedUpTags() { return kLookedUpTags; }

std::string LevelProblem::text() const {
    if (kind == Kind::Load) return LoadError{file, place, reason, line, column}.text();
    return file + ": " + place + ": " + reason;
}

// ---- walking a loaded scene and the templates it spawns ----

namespace {
using json = nlohmann::json;

std::string objectPath(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool isTemplateField(const FieldInfo& f) { return f.typeName == "template" || f.typeName == "list of template"; }

// The template names a field's value holds: one name, or a list with unset entries skipped.
std::vector<std::string> templateNames(const json& value) {
    std::vector<std::string> names;
    if (value.is_string()) names.push_back(value.get<std::string>());
    if (value.is_array())
        for (const auto& v : value)
            if (v.is_string()) names.push_back(v.get<std::string>());
    return names;
}

bool isUnset(const json& value) { return value.is_null() || (value.is_string() && value.get<std::string>().empty()); }

void addLoadErrors(const std::vector<LoadError>& errors, std::vector<LevelProblem>& out) {
    for (const LoadError& e : errors)
        out.push_back({LevelProblem::Kind::Load, e.file, e.place, e.reason, e.line, e.column});
}

class SceneWalk {
public:
    SceneWalk(Engine& engine, const std::string& sceneFile, const json* localTemplates, std::vector<LevelProblem>& out)
        : content_(contentFolderOf(engine)),
          sceneFile_(sceneFile),
          library_(engine, content_, libraryErrors_),
          out_(out) {
        if (localTemplates) {
            library_.setLocalTemplates(sceneFile, *localTemplates, "/templates");
            for (const auto& [name, object] : localTemplates->items()) localNames_.insert(name);
        }
    }

    void walkScene(const Scene& scene) {
        visitObjects(scene.allObjects(), {sceneFile_, "", true});
        while (!pending_.empty()) {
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
    struct TagUse {
        std::string file;
        std::string place;
        std::string tag;
        std::string why;
    };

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

    void visitComponent(const Component& c, const TypeInfo& info, const std::string& objectPlace, const Where& where) {
        const std::string typePlace = objectPlace + ", " + info.name;
        for (const RequiredReference& r : LevelCheck::requiredReferences()) {
            if (r.type != info.name) continue;
            const FieldInfo* f = info.field(r.field);
            if (!f || !isUnset(f->write(c))) continue;
            if (!r.when.empty()) {
                const FieldInfo* condition = info.field(r.when);
                if (!condition || condition->write(c) != json(true)) continue;
            }
            out_.push_back({LevelProblem::Kind::UnsetReference, where.file, typePlace + "." + r.field,
                            "required reference is not set (" + r.why + ")"});
        }
        for (const TagField& t : LevelCheck::tagFields()) {
            if (t.type != info.name) continue;
            const FieldInfo* f = info.field(t.field);
            if (!f) continue;
            const json value = f->write(c);
            if (value.is_string() && !value.get<std::string>().empty())
                uses_.push_back({where.file, typePlace + "." + t.field, value.get<std::string>(), ""});
        }
        for (const LookedUpTag& t : LevelCheck::lookedUpTags())
            if (t.type == info.name) uses_.push_back({where.file, typePlace, t.tag, t.why});
        for (const FieldInfo& f : info.fields)
            if (isTemplateField(f))
                for (const std::string& name : templateNames(f.write(c))) follow(name, where, typePlace + "." + f.name);
    }

    void follow(const std::string& name, const Where& from, const std::string& place) {
        std::string reason;
        auto tpl = library_.find(name, from.seeLocals, reason);
        if (!tpl) {
            out_.push_back({LevelProblem::Kind::MissingTemplate, from.file, place,
                            "the template '" + name + "' does not exist: " + reason});
            return;
        }
        if (!visited_.insert(tpl.get()).second) return;
        const bool local = from.seeLocals && localNames_.count(name);
        std::string file = from.file;
        if (!local) {
            const std::string path = content_ + "/templates/" + name + ".json";
            std::error_code ec;
            if (!content_.empty() && std::filesystem::exists(path, ec)) file = path;
        }
        pending_.push_back({tpl, {file, "template '" + name + "', ", local}});
    }

    void checkTags() {
        for (const TagUse& use : uses_) {
            if (carried_.count(use.tag)) continue;
            std::string reason = "no object carries the tag '" + use.tag + "'";
            if (!use.why.empty()) reason += " (" + use.why + ")";
            out_.push_back({LevelProblem::Kind::UnknownTag, use.file, use.place, reason});
        }
    }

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

int runLevelCheck(Engine& engine) {
    const auto problems = LevelCheck(engine).checkBuildList();
    for (const LevelProblem& p : problems) std::printf("%s\n", p.text().c_str());
    const std::size_t scenes = engine.buildList().size();
    std::printf("Level check: %zu scene%s, %zu problem%s\n", scenes, scenes == 1 ? "" : "s", problems.size(),
                problems.size() == 1 ? "" : "s");
    std::fflush(stdout);
    return problems.empty() ? 0 : 1;
}

}  // namespace vt
