#pragma once
// The asset behind an animator: its parameters (named booleans and triggers) and the states that
// say what the object shows for them. Each state names one procedural pose and a tint; the states
// are tried in their listed order and the first whose conditions hold is shown, so the list order
// is the priority order.
//
// Scene files write it inline as the animator's "controller":
//   {
//     "parameters": ["Z_walking", {"name": "Show", "type": "trigger"}, {"name": "x", "default": true}],
//     "states": [
//       {"name": "attack", "pose": "attack", "tint": "#ff5040", "when": ["Z_attacks"]},
//       {"pose": "run", "when": ["Z_running"]},
//       {"pose": "walk", "when": ["Z_walking", "!Z_running"]},
//       {"pose": "show", "trigger": "Show", "hold": 1.5}
//     ],
//     "pose": "idle", "tint": "#ffffff"
//   }
// or as a content asset, {"controller": {"asset": "animators/Character.json"}}, a file holding the
// same object. A plain string parameter is a bool that starts false. "when" lists bool parameters that must be
// true ("!name": false). A state with a "trigger" is entered by consuming that trigger and then
// holds for "hold" seconds (0: until a state listed before it takes over).
#include "platform/core/Color.h"
#include "platform/scene/FieldTraits.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vt {

enum class AnimatorParameterKind { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Bool;
    bool defaultValue = false;  // bools only
    int id = 0;                 // idOf(name)
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorState {
    std::string name;
    std::string pose;
    Color tint = Color::white();
    std::vector<AnimatorCondition> when;
    std::string trigger;  // empty: entered whenever its conditions hold
    float hold = 0;       // seconds a triggered state stays; 0: until a state before it takes over
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultPose = "idle";  // shown when no state's conditions hold
    Color defaultTint = Color::white();

    // The id of a parameter name: the same for the same name in every run, so that callers
    // compute it once and use it in place of the name.
    static int idOf(const std::string& name);

    // The procedural poses the renderer knows how to draw.
    static const std::vector<std::string>& knownPoses();
    static bool isKnownPose(const std::string& pose);

    // Building in code. A name already present keeps its first definition (with a warning).
    AnimatorController& addBool(const std::string& name, bool defaultValue = false);
    AnimatorController& addTrigger(const std::string& name);
    AnimatorController& addState(AnimatorState state);

    const AnimatorParameter* find(const std::string& name) const;
    const AnimatorParameter* find(int id) const;

    // Reads the scene-file form; false with the place and reason on anything it cannot take,
    // leaving `out` untouched.
    static bool fromJson(const nlohmann::json& j, AnimatorController& out, std::string& error);
    nlohmann::json toJson() const;

private:
    bool addParameter(AnimatorParameter p, std::string& error);
};

template <>
struct FieldTraits<AnimatorController, void> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "animator controller"; }
    // Inline, or a content asset {"asset": "animators/<name>.json"} shared by every scene.
    static bool read(const nlohmann::json& j, AnimatorController& v, FieldContext& ctx, std::string& err);
    static nlohmann::json write(const AnimatorController& v) { return v.toJson(); }
};

}  // namespace vt
