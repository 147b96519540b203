/*
 * Parses a tuning document into complete AxisTuning values before the input is changed at all.
 * loadInputTuning looks each axis up in the input, readAxis overlays the file's numbers on a copy,
 * and the copies gather in a local map. Problems are appended to the caller's error list without
 * stopping at the first. Only a load that added none reaches the last loop, which hands the map to
 * the input.
 */
#include "platform/input/InputTuningFile.h"

#include "platform/input/Input.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/JsonPlace.h"

#include <cmath>
#include <map>
#include <sstream>

namespace vt {

namespace {
using json = nlohmann::json;

// Stream formatting keeps the limits short in messages: 0.01f prints as 0.01, not 0.010000.
std::string text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The member pointer lets one loop check and store whichever field a key names.
struct Bound {
    float AxisTuning::*member;
    float low, high;
};

const std::map<std::string, Bound>& bounds() {
    static const std::map<std::string, Bound> table = {
        {"keyRampPerSecond", {&AxisTuning::keyRampPerSecond, 0.01f, 1000}},
        {"stickDeadZone", {&AxisTuning::stickDeadZone, 0, 0.9f}},
        {"keyStrength", {&AxisTuning::keyStrength, 0.01f, 100}},
        {"stickStrength", {&AxisTuning::stickStrength, 0.01f, 100}},
    };
    return table;
}

// On false, out may hold some of the new values already, so the caller must drop it.
bool readAxis(const json& in, AxisTuning& out, const std::string& path, const std::string& place,
              std::vector<LoadError>& errors) {
    if (!in.is_object()) {
        errors.push_back({path, place, "expected an object of tuning values"});
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : in.items()) {
        const std::string at = jsonPlace(place, key);
        auto b = bounds().find(key);
        if (b == bounds().end()) {
            errors.push_back({path, at, "unknown key \"" + key + "\""});
            ok = false;
            continue;
        }
        const Bound& bound = b->second;
        // NAN stands for a value of the wrong type, so the finite test below rejects strings and
        // nulls too.
        const double v = value.is_number() ? value.get<double>() : NAN;
        if (!std::isfinite(v) || v < bound.low || v > bound.high) {
            errors.push_back({path, at, "expected a number from " + text(bound.low) + " to " + text(bound.high)});
            ok = false;
            continue;
        }
        out.*bound.member = static_cast<float>(v);
    }
    return ok;
}
}  // namespace

bool loadInputTuning(Input& input, const std::string& path, std::vector<LoadError>& errors) {
    const std::size_t before = errors.size();
    auto doc = readJsonFile(path, errors);
    if (!doc) return false;
    if (!doc->is_object()) {
        errors.push_back({path, "", "expected an object with \"axes\""});
        return false;
    }
    for (const auto& [key, value] : doc->items())
        if (key != "axes") errors.push_back({path, jsonPlace("", key), "unknown key \"" + key + "\""});
    // Without "axes" this is an empty object, and the load succeeds while changing nothing.
    const json axes = doc->value("axes", json::object());
    if (!axes.is_object()) errors.push_back({path, "/axes", "expected an object of axes by name"});
    std::map<std::string, AxisTuning> read;
    if (axes.is_object())
        for (const auto& [name, value] : axes.items()) {
            const std::string place = jsonPlace("/axes", name);
            AxisTuning tuning;
            if (!input.tuningOf(name, tuning)) {
                errors.push_back({path, place, "no input axis named '" + name + "'"});
                continue;
            }
            if (readAxis(value, tuning, path, place, errors)) read[name] = tuning;
        }
    // Compared with the starting count because the caller's list may already hold errors from
    // other files.
    if (errors.size() != before) return false;
    for (const auto& [name, tuning] : read) input.tuneAxis(name, tuning);
    return true;
}

}  // namespace vt
