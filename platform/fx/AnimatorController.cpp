/*
 * Turns the JSON form of an animation controller into parameters and states and back, and offers
 * building steps to code. A read goes from the FieldTraits entry, inline or through an asset
 * document, to fromJson(), which calls the small readers and fills a fresh controller that
 * replaces the target only when everything has passed. Parameters are read before states because
 * the states' conditions and triggers are looked up among them. The readers report failure by
 * returning false with an error text that starts with the place in the JSON.
 */
#include "platform/fx/AnimatorController.h"

#include "platform/core/Log.h"
#include "platform/scene/AssetCache.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace vt {

namespace {

// Reports a misspelt key instead of silently ignoring it: "hodl" in the first state gives
// "states[0].unknown key 'hodl'". The value has to be an object, since key() throws on an iterator
// over an array.
bool onlyKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const std::string& place,
              std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known) {
            error = place + "unknown key '" + it.key() + "'";
            return false;
        }
    }
    return true;
}

// A missing key succeeds and leaves `out` as the caller set it, so that value is the default:
// "bool" for a parameter's type, the pose for a state's name.
bool readText(const nlohmann::json& j, const char* key, std::string& out, const std::string& place,
              std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        error = place + key + ": expected a string";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

bool readTint(const nlohmann::json& j, const char* key, Color& out, const std::string& place, std::string& error) {
    if (!j.contains(key)) return true;
    NoReferenceContext none;
    std::string why;
    if (!FieldTraits<Color>::read(j[key], out, none, why)) {
        error = place + key + ": " + why;
        return false;
    }
    return true;
}

// Works on a copy so that `out` changes only after the pose is found in the list. With the key
// absent, the value already in `out` is the one checked, so a caller whose `out` may be empty has
// to test for the key first.
bool readPose(const nlohmann::json& j, const char* key, std::string& out, const std::string& place,
              std::string& error) {
    std::string pose = out;
    if (!readText(j, key, pose, place, error)) return false;
    if (!AnimatorController::isKnownPose(pose)) {
        std::string known;
        for (const auto& p : AnimatorController::knownPoses()) known += (known.empty() ? "" : ", ") + p;
        error = place + key + ": unknown pose '" + pose + "' (known: " + known + ")";
        return false;
    }
    out = pose;
    return true;
}

bool readParameter(const nlohmann::json& j, const std::string& place, AnimatorParameter& p, std::string& error) {
    if (j.is_string()) {
        p.name = j.get<std::string>();
    } else if (j.is_object()) {
        if (!onlyKeys(j, {"name", "type", "default"}, place, error)) return false;
        if (!readText(j, "name", p.name, place, error)) return false;
        std::string type = "bool";
        if (!readText(j, "type", type, place, error)) return false;
        if (type == "bool") p.kind = AnimatorParameterKind::Bool;
        else if (type == "trigger") p.kind = AnimatorParameterKind::Trigger;
        else {
            error = place + "type: expected \"bool\" or \"trigger\", not \"" + type + "\"";
            return false;
        }
        if (j.contains("default")) {
            // A trigger takes no default, so even "default": false is refused on one.
            if (!j["default"].is_boolean() || p.kind != AnimatorParameterKind::Bool) {
                error = place + "default: expected true or false, on a bool parameter";
                return false;
            }
            p.defaultValue = j["default"].get<bool>();
        }
    } else {
        error = place + "expected a parameter name or {\"name\", \"type\", \"default\"}";
        return false;
    }
    // Catches both an empty string and an object without "name". As a result a lone "!" in a
    // state's "when" can match no parameter.
    if (p.name.empty()) {
        error = place + "name: a parameter needs a name";
        return false;
    }
    p.id = AnimatorController::idOf(p.name);
    return true;
}

}  // namespace

int AnimatorController::idOf(const std::string& name) {
    // 32-bit FNV-1a: stable across runs and platforms.
    std::uint32_t h = 2166136261u;
    // Going through unsigned char gives bytes above 127 the same id whether char is signed or not,
    // and the unsigned product wraps on overflow.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Ids can be negative: the empty name leaves 2166136261, which becomes -2128831035 as an int.
    return static_cast<int>(h);
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// readPose() accepts exactly these spellings, case included, and lists them in its error.
const std::vector<std::string>& AnimatorController::knownPoses() {
    static const std::vector<std::string> poses{"idle",       "walk",  "run",  "attack", "fall",       "fly",
                                                "victory",    "skate", "show", "stride", "strideBack", "sprint",
                                                "sprintBack", "sway",  "claw", "spin"};
    return poses;
}

bool AnimatorController::isKnownPose(const std::string& pose) {
    const auto& poses = knownPoses();
    return std::find(poses.begin(), poses.end(), pose) != poses.end();
}

// Keeps names and ids unique across both kinds, so a bool and a trigger cannot share a name. Two
// different names can hash to the same id; the second is refused because find(int) returns the
// first match and would never reach it.
bool AnimatorController::addParameter(AnimatorParameter p, std::string& error) {
    for (const auto& existing : parameters) {
        if (existing.name == p.name) {
            error = "parameter '" + p.name + "' is listed twice";
            return false;
        }
        if (existing.id == p.id) {
            error = "parameters '" + existing.name + "' and '" + p.name + "' have the same id";
            return false;
        }
    }
    parameters.push_back(std::move(p));
    return true;
}

AnimatorController& AnimatorController::addBool(const std::string& name, bool defaultValue) {
    std::string error;
    if (!addParameter({name, AnimatorParameterKind::Bool, defaultValue, idOf(name)}, error))
        Log::warning("Animator controller: " + error + "; keeping the first");
    return *this;
}

AnimatorController& AnimatorController::addTrigger(const std::string& name) {
    std::string error;
    if (!addParameter({name, AnimatorParameterKind::Trigger, false, idOf(name)}, error))
        Log::warning("Animator controller: " + error + "; keeping the first");
    return *this;
}

// Appends, so the order of calls is the order of priority. The pose and the names in the
// conditions are taken as given; the checks on them are in fromJson().
AnimatorController& AnimatorController::addState(AnimatorState state) {
    if (state.name.empty()) state.name = state.pose;
    states.push_back(std::move(state));
    return *this;
}

// The pointer goes into the parameters vector, so adding a parameter can leave it dangling. Null
// means that the name is not listed.
const AnimatorParameter* AnimatorController::find(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* AnimatorController::find(int id) const {
    for (const auto& p : parameters)
        if (p.id == id) return &p;
    return nullptr;
}

bool AnimatorController::fromJson(const nlohmann::json& j, AnimatorController& out, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object with \"parameters\" and \"states\"";
        return false;
    }
    if (!onlyKeys(j, {"parameters", "states", "pose", "tint"}, "", error)) return false;
    // Filled in place of `out`, so that the early returns below leave the caller's controller as
    // it was.
    AnimatorController c;

    if (j.contains("parameters")) {
        const auto& ps = j["parameters"];
        if (!ps.is_array()) {
            error = "parameters: expected an array";
            return false;
        }
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const std::string place = "parameters[" + std::to_string(i) + "].";
            AnimatorParameter p;
            if (!readParameter(ps[i], place, p, error)) return false;
            std::string why;
            if (!c.addParameter(std::move(p), why)) {
                error = "parameters[" + std::to_string(i) + "]: " + why;
                return false;
            }
        }
    }

    if (j.contains("states")) {
        const auto& ss = j["states"];
        if (!ss.is_array()) {
            error = "states: expected an array";
            return false;
        }
        for (std::size_t i = 0; i < ss.size(); ++i) {
            const std::string place = "states[" + std::to_string(i) + "].";
            const auto& sj = ss[i];
            if (!sj.is_object()) {
                error = "states[" + std::to_string(i) + "]: expected an object";
                return false;
            }
            if (!onlyKeys(sj, {"name", "pose", "tint", "when", "trigger", "hold"}, place, error)) return false;
            AnimatorState s;
            if (!sj.contains("pose")) {
                error = place + "pose: a state needs a pose";
                return false;
            }
            if (!readPose(sj, "pose", s.pose, place, error)) return false;
            // Set before "name" is read, so that a state without one is called after its pose. An
            // explicit empty name stays empty.
            s.name = s.pose;
            if (!readText(sj, "name", s.name, place, error)) return false;
            if (!readTint(sj, "tint", s.tint, place, error)) return false;
            if (sj.contains("when")) {
                const auto& w = sj["when"];
                if (!w.is_array()) {
                    error = place + "when: expected an array of parameter names";
                    return false;
                }
                for (const auto& term : w) {
                    if (!term.is_string()) {
                        error = place + "when: expected an array of parameter names";
                        return false;
                    }
                    std::string name = term.get<std::string>();
                    AnimatorCondition cond;
                    // "!Z_running" becomes the name Z_running with the wanted value false. The
                    // mark has to come off before the lookup, which goes by the bare name.
                    if (!name.empty() && name[0] == '!') {
                        cond.value = false;
                        name.erase(0, 1);
                    }
                    // Searches the controller being built, so a name counts only if this same
                    // document lists it, wherever "parameters" stands in the text.
                    const AnimatorParameter* p = c.find(name);
                    if (!p || p->kind != AnimatorParameterKind::Bool) {
                        error = place + "when: '" + name + "' is not a bool parameter of this controller";
                        return false;
                    }
                    cond.parameter = name;
                    s.when.push_back(cond);
                }
            }
            if (!readText(sj, "trigger", s.trigger, place, error)) return false;
            if (!s.trigger.empty()) {
                const AnimatorParameter* p = c.find(s.trigger);
                if (!p || p->kind != AnimatorParameterKind::Trigger) {
                    error = place + "trigger: '" + s.trigger + "' is not a trigger parameter of this controller";
                    return false;
                }
            }
            if (sj.contains("hold")) {
                const auto& h = sj["hold"];
                if (!h.is_number() || !std::isfinite(h.get<double>()) || h.get<double>() < 0) {
                    error = place + "hold: expected a number of seconds, 0 or more";
                    return false;
                }
                s.hold = h.get<float>();
            }
            c.states.push_back(std::move(s));
        }
    }

    if (j.contains("pose") && !readPose(j, "pose", c.defaultPose, "", error)) return false;
    if (!readTint(j, "tint", c.defaultTint, "", error)) return false;
    out = std::move(c);
    return true;
}

// Writes the form that fromJson() reads, with defaults spelled out: a parameter given as the
// string "Z_walking" comes back as an object with its name, type and default. A hold is written
// only along with a trigger, so one set on an untriggered state is dropped here.
nlohmann::json AnimatorController::toJson() const {
    nlohmann::json ps = nlohmann::json::array();
    for (const auto& p : parameters) {
        nlohmann::json pj{{"name", p.name}, {"type", p.kind == AnimatorParameterKind::Bool ? "bool" : "trigger"}};
        if (p.kind == AnimatorParameterKind::Bool) pj["default"] = p.defaultValue;
        ps.push_back(std::move(pj));
    }
    nlohmann::json ss = nlohmann::json::array();
    for (const auto& s : states) {
        nlohmann::json sj{{"name", s.name}, {"pose", s.pose}, {"tint", s.tint.toHex()}};
        nlohmann::json when = nlohmann::json::array();
        for (const auto& c : s.when) when.push_back((c.value ? "" : "!") + c.parameter);
        sj["when"] = std::move(when);
        if (!s.trigger.empty()) {
            sj["trigger"] = s.trigger;
            sj["hold"] = s.hold;
        }
        ss.push_back(std::move(sj));
    }
    return {{"parameters", ps}, {"states", ss}, {"pose", defaultPose}, {"tint", defaultTint.toHex()}};
}

// Only an object whose single key is "asset" is a reference. With a second key beside it the value
// goes to fromJson(), which refuses "asset" as unknown. The loaded document also goes straight to
// fromJson(), so an asset file cannot point to another asset.
bool FieldTraits<AnimatorController, void>::read(const nlohmann::json& j, AnimatorController& v, FieldContext& ctx,
                                                 std::string& err) {
    if (!(j.is_object() && j.size() == 1 && j.contains("asset"))) return AnimatorController::fromJson(j, v, err);
    std::string path;
    if (!AssetCache::pathOf(j, path, err)) return false;
    Engine* engine = ctx.engine();
    if (!engine) {
        err = "no assets here";
        return false;
    }
    auto doc = AssetCache::of(*engine).document(path, err);
    if (!doc) return false;
    if (!AnimatorController::fromJson(*doc, v, err)) {
        err = "animator controller " + path + ": " + err;
        return false;
    }
    return true;
}

}  // namespace vt
