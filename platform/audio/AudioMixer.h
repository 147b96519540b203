#pragma once
// The engine's audio mixer: groups in a tree under the master (say "Music" and "Effects"), each
// with a level in decibels, and exposed parameters, names under which a group's level is set
// ("music" sets the "Music" group). Audio sources name the group they play through; the audio
// output plays each one at its volume times the gains of its group and of every group above it.
//
// A mixer is a content asset (one file, read once per engine and shared):
//   {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "Effects", "parent": "Master"}],
//    "exposed": {"master": "Master", "music": "Music", "effects": "Effects"},
//    "defaultGroup": "Effects"}
// The first group is the master; "defaultGroup" takes the sources that name no group (else the
// master does). The first mixer an engine loads becomes its AudioMixer service, the one the
// output follows.
//
// Levels: 0 dB is full volume, minus infinity silence. The parameter keeps exactly the value it
// was given; the gain made from it is always a finite number from 0 to kMaxGain.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vt {

class Engine;

class AudioMixer {
public:
    static constexpr float kMaxGain = 10.0f;  // +20 dB
    static constexpr float kSilentBelow = -80.0f;

    struct Group {
        std::string name;
        std::string parent;  // empty for the master
    };

    std::string assetPath;

    // A mixer of one master group; others are added with addGroup and expose.
    explicit AudioMixer(std::string masterGroup = "Master");

    bool addGroup(const std::string& name, const std::string& parent);
    bool expose(const std::string& parameter, const std::string& group);
    void setDefaultGroup(const std::string& group) { defaultGroup_ = group; }

    // Sets an exposed parameter; false (and nothing changes) for a name the mixer does not expose.
    bool SetFloat(const std::string& parameter, float decibels);
    // The parameter's value (0 dB until set); false for a name the mixer does not expose.
    bool GetFloat(const std::string& parameter, float& decibels) const;

    const std::vector<Group>& groups() const { return groups_; }
    const std::map<std::string, std::string>& exposedParameters() const { return exposed_; }
    bool hasGroup(const std::string& name) const;
    // The group a source naming `group` plays through: itself when known, else the default.
    const std::string& groupFor(const std::string& group) const;
    float groupDecibels(const std::string& group) const;
    // The linear gain of a source of `group`: its group's and every parent's gains multiplied.
    float gainFor(const std::string& group) const;
    static float decibelsToGain(float decibels);
    // Grows on every change, so that an output re-applies gains only when something changed.
    std::uint64_t revision() const { return revision_; }

    static std::shared_ptr<AudioMixer> fromAsset(const nlohmann::json& doc, Engine& engine, std::string& error);
    static const char* assetKind() { return "audio mixer"; }

private:
    const Group* find(const std::string& name) const;

    std::vector<Group> groups_;
    std::map<std::string, std::string> exposed_;  // parameter -> group
    std::map<std::string, float> parameters_;     // parameter -> decibels as set
    std::string defaultGroup_;
    std::uint64_t revision_ = 0;
};

}  // namespace vt
