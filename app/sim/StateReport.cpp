#include "app/sim/StateReport.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

nlohmann::json sceneReport(const Scene& scene) {
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* o : scene.allObjects()) {
        nlohmann::json obj;
        obj["name"] = o->name();
        obj["tag"] = o->tag();
        obj["active"] = o->activeInScene();
        const Vec3 p = o->transform().position();
        obj["position"] = {p.x, p.y, p.z};
        if (o->parent()) obj["parent"] = o->parent()->name();
        nlohmann::json behaviours = nlohmann::json::array();
        for (const auto& c : o->components()) {
            const TypeInfo* info = c->typeInfo();
            if (!info || !info->isBehaviour) continue;
            nlohmann::json fields = nlohmann::json::object();
            for (const FieldInfo& f : info->fields) fields[f.name] = f.write(*c);
            behaviours.push_back({{"type", info->name}, {"fields", fields}});
        }
        if (!behaviours.empty()) obj["behaviours"] = behaviours;
        objects.push_back(std::move(obj));
    }
    return {{"scene", scene.name()},        {"buildIndex", scene.buildIndex()},
            {"frames", scene.frameCount()}, {"steps", scene.stepCount()},
            {"time", scene.time()},         {"objects", objects}};
}

nlohmann::json engineReport(const Engine& engine) {
    if (!engine.activeScene()) return {{"scene", nullptr}};
    return sceneReport(*engine.activeScene());
}

}  // namespace vt
