/*
 * Keeps the group tree as a flat list in which a group names its parent, and turns decibels into
 * linear gain on demand. Setting a parameter only stores the number and raises the revision;
 * gainFor later resolves the group and walks up to the master, multiplying gains. A group must
 * exist before a parameter or a child can refer to it, and fromAsset reads its document in that
 * order.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace vt {

// The master goes in first and nothing removes groups, so groups_.front() can be used without an
// empty check.
AudioMixer::AudioMixer(std::string masterGroup) { groups_.push_back({std::move(masterGroup), ""}); }

const AudioMixer::Group* AudioMixer::find(const std::string& name) const {
    for (const Group& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

bool AudioMixer::hasGroup(const std::string& name) const { return find(name) != nullptr; }

bool AudioMixer::addGroup(const std::string& name, const std::string& parent) {
    // Requiring a parent that already exists keeps the tree free of cycles, and unique names keep
    // find unambiguous.
    if (name.empty() || find(name) || !find(parent)) return false;
    groups_.push_back({name, parent});
    return true;
}

bool AudioMixer::expose(const std::string& parameter, const std::string& group) {
    // A parameter cannot be pointed at a second group, but several parameters may share one group.
    if (parameter.empty() || !find(group) || exposed_.count(parameter)) return false;
    exposed_[parameter] = group;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    if (!exposed_.count(parameter)) return false;
    parameters_[parameter] = decibels;
    // Counts each accepted call, even one that repeats the old value.
    ++revision_;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    // On false the caller's variable is left untouched.
    if (!exposed_.count(parameter)) return false;
    auto it = parameters_.find(parameter);
    decibels = it == parameters_.end() ? 0.0f : it->second;
    return true;
}

const std::string& AudioMixer::groupFor(const std::string& group) const {
    if (!group.empty() && find(group)) return find(group)->name;
    // setDefaultGroup takes a name unchecked, so it is looked up here before use.
    if (!defaultGroup_.empty() && find(defaultGroup_)) return defaultGroup_;
    return groups_.front().name;
}

float AudioMixer::groupDecibels(const std::string& group) const {
    // The last parameter set wins where two expose the same group; unset parameters play at 0 dB.
    float db = 0;
    for (const auto& [parameter, target] : exposed_) {
        if (target != group) continue;
        auto it = parameters_.find(parameter);
        if (it != parameters_.end()) db = it->second;
    }
    return db;
}

float AudioMixer::decibelsToGain(float db) {
    // A level of 0 gives minus infinity, a negative level NaN: both are silence, never a number
    // the sound library cannot take.
    if (std::isnan(db) || db <= kSilentBelow) return 0;
    // Every 20 dB is a factor of ten: -20 dB gives 0.1, 0 dB gives 1, and anything above +20 dB is
    // held at 10.
    return std::min(std::pow(10.0f, db / 20.0f), kMaxGain);
}

float AudioMixer::gainFor(const std::string& group) const {
    float gain = 1;
    const Group* g = find(groupFor(group));
    // The walk ends at the master, which has no parent; the depth limit bounds it in any case.
    // Music at -20 dB under a master at -20 dB gives 0.1 * 0.1 = 0.01, and one silent group on the
    // way makes the result 0.
    for (int depth = 0; g && depth <= static_cast<int>(groups_.size()); ++depth) {
        gain *= decibelsToGain(groupDecibels(g->name));
        g = g->parent.empty() ? nullptr : find(g->parent);
    }
    // Each factor is capped on its own, yet two groups at +20 dB multiply to 100, so the product
    // is capped again.
    return std::min(gain, kMaxGain);
}

std::shared_ptr<AudioMixer> AudioMixer::fromAsset(const nlohmann::json& doc, Engine& engine, std::string& error) {
    if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array() || doc["groups"].empty()) {
        error = "expected {\"groups\": [{\"name\": ...}, ...], \"exposed\": {...}}";
        return nullptr;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "groups" && it.key() != "exposed" && it.key() != "defaultGroup") {
            error = "unknown key '" + it.key() + "'";
            return nullptr;
        }
    // Stays null until the first group creates it; the check for an empty list above ensures that
    // this happens.
    std::shared_ptr<AudioMixer> mixer;
    const auto& groups = doc["groups"];
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        const std::string place = "/groups/" + std::to_string(i) + ": ";
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty()) {
            error = place + "expected {\"name\": \"<group>\", \"parent\": \"<group>\"}";
            return nullptr;
        }
        const std::string name = g["name"].get<std::string>();
        const std::string parent =
            g.contains("parent") && g["parent"].is_string() ? g["parent"].get<std::string>() : "";
        if (i == 0) {
            if (!parent.empty()) {
                error = place + "the first group is the master and has no parent";
                return nullptr;
            }
            mixer = std::make_shared<AudioMixer>(name);
        } else if (!mixer->addGroup(name, parent)) {
            error = place + "group '" + name + "' needs a unique name and a parent listed before it";
            return nullptr;
        }
    }
    if (doc.contains("exposed")) {
        if (!doc["exposed"].is_object()) {
            error = "/exposed: expected {\"<parameter>\": \"<group>\", ...}";
            return nullptr;
        }
        for (const auto& [parameter, group] : doc["exposed"].items())
            if (!group.is_string() || !mixer->expose(parameter, group.get<std::string>())) {
                error = "/exposed/" + parameter + ": expected the name of a group";
                return nullptr;
            }
    }
    if (doc.contains("defaultGroup")) {
        if (!doc["defaultGroup"].is_string() || !mixer->hasGroup(doc["defaultGroup"].get<std::string>())) {
            error = "/defaultGroup: expected the name of a group";
            return nullptr;
        }
        mixer->setDefaultGroup(doc["defaultGroup"].get<std::string>());
    }
    // Reached only once the whole document is accepted, so a rejected one never becomes the
    // service.
    if (!engine.service<AudioMixer>()) engine.provide(mixer);
    return mixer;
}

}  // namespace vt
