/*
 * Keeps a gradient's keys clamped and in position order, so that evaluate can find the two
 * neighbours of a position in one forward walk. Keys from code and keys from a scene both go
 * through setKeys, which does the clamping and sorting. The scene reader is stricter: it rejects a
 * position outside 0..1 with an error.
 */
#include "platform/ui/Gradient.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {
// NaN is caught first because std::clamp would hand it back, and a NaN position would break the
// ordering that the sort relies on.
float clampPosition(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Gradient::setKeys(std::vector<GradientKey> keys) {
    for (auto& k : keys) k.position = clampPosition(k.position);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.position < b.position; });
    keys_ = std::move(keys);
}

void Gradient::addKey(float position, Color color) {
    auto keys = keys_;
    keys.push_back({position, color});
    setKeys(std::move(keys));
}

Color Gradient::evaluate(float position) const {
    if (keys_.empty()) return Color::white();
    const float t = clampPosition(position);
    if (t <= keys_.front().position) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const GradientKey& a = keys_[i - 1];
        const GradientKey& b = keys_[i];
        if (t > b.position) continue;
        const float span = b.position - a.position;
        // With keys at 0.2 and 0.6, t = 0.3 blends (0.3 - 0.2) / 0.4 = 0.25 of the way from a to
        // b. Two keys at one position make a hard step: the earlier colour holds up to that
        // position, the later one starts just beyond it.
        return span > 0 ? Color::lerp(a.color, b.color, (t - a.position) / span) : b.color;
    }
    return keys_.back().color;
}

bool FieldTraits<Gradient>::read(const nlohmann::json& j, Gradient& v, FieldContext& ctx, std::string& err) {
    if (!j.is_array()) {
        err = "expected a gradient: an array of {\"position\": 0..1, \"color\": ...}";
        return false;
    }
    std::vector<GradientKey> keys;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        const std::string at = "key " + std::to_string(i) + ": ";
        if (!k.is_object() || !k.contains("position") || !k.contains("color") || k.size() != 2) {
            err = at + "expected {\"position\": 0..1, \"color\": ...}";
            return false;
        }
        GradientKey key;
        // The range test is negated so that a NaN fails it too.
        if (!k["position"].is_number() || !(k["position"].get<float>() >= 0.0f && k["position"].get<float>() <= 1.0f)) {
            err = at + "position is a number from 0 to 1";
            return false;
        }
        key.position = k["position"].get<float>();
        if (!FieldTraits<Color>::read(k["color"], key.color, ctx, err)) {
            err = at + err;
            return false;
        }
        keys.push_back(key);
    }
    // The gradient is touched only after every key has been read, so a failed read leaves it as it
    // was.
    v.setKeys(std::move(keys));
    return true;
}

nlohmann::json FieldTraits<Gradient>::write(const Gradient& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& k : v.keys())
        a.push_back({{"position", k.position}, {"color", FieldTraits<Color>::write(k.color)}});
    return a;
}

}  // namespace vt
