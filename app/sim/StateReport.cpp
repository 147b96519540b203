/*
 * Turns the engine's live state into JSON without changing it. engineReport joins the two halves:
 * sceneReport walks the objects and their behaviours, and audioReport adds mixer levels and
 * playing sounds under "audio". Behaviour fields come from the type registry's descriptions, so a
 * newly registered field shows up without a change here. Optional parts are left out or empty when
 * their source is absent.
 */
#include "app/sim/StateReport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

#include <cmath>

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
        // Parents are given by name only, and a root object has no "parent" key at all.
        if (o->parent()) obj["parent"] = o->parent()->name();
        nlohmann::json behaviours = nlohmann::json::array();
        for (const auto& c : o->components()) {
            const TypeInfo* info = c->typeInfo();
            // Components without type information, or whose type is not a behaviour, are skipped;
            // an object left with none gets no "behaviours" key.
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

nlohmann::json audioReport(const Engine& engine) {
    const AudioMixer* mixer = engine.service<AudioMixer>();
    nlohmann::json out = nlohmann::json::object();
    if (mixer) {
        nlohmann::json parameters = nlohmann::json::object(), groups = nlohmann::json::object();
        for (const auto& [name, group] : mixer->exposedParameters()) {
            float db = 0;
            mixer->GetFloat(name, db);
            // JSON has no infinity: a silenced channel reads as null decibels and gain 0.
            parameters[name] = std::isfinite(db) ? nlohmann::json(db) : nlohmann::json(nullptr);
        }
        for (const auto& g : mixer->groups()) groups[g.name] = mixer->gainFor(g.name);
        out["parameters"] = parameters;
        out["groupGains"] = groups;
    }
    nlohmann::json playing = nlohmann::json::array();
    // Only the silent output is asked for its playing sounds. With another output, or none, the
    // cast yields null and "playing" stays an empty array.
    if (const auto* silent = dynamic_cast<const SilentAudioOutput*>(engine.service<AudioOutput>()))
        for (const auto& p : silent->playing()) {
            // Without a mixer the sound keeps its own group name and counts as full gain, 1.
            const std::string group = mixer ? mixer->groupFor(p.group) : p.group;
            playing.push_back({{"clip", p.clip},
                               {"group", group},
                               {"loop", p.loop},
                               {"gain", mixer ? mixer->gainFor(p.group) : 1.0f}});
        }
    out["playing"] = playing;
    return out;
}

nlohmann::json engineReport(const Engine& engine) {
    // With no active scene the report is just a null "scene", without an "audio" key.
    if (!engine.activeScene()) return {{"scene", nullptr}};
    nlohmann::json report = sceneReport(*engine.activeScene());
    report["audio"] = audioReport(engine);
    return report;
}

}  // namespace vt
