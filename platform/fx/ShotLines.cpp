/*
 * Keeps a list of fading line segments, oldest first: add() appends one, and each advance() ages
 * them all and drops the expired. The component joins its scene's frame tick system when added and
 * leaves it when removed; the factory for that system is registered here during static
 * initialisation.
 */
#include "platform/fx/ShotLines.h"

#include "platform/fx/FrameTickSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vt {

namespace {

using ShotLinesSystem = FrameTickSystem<ShotLines>;

[[maybe_unused]] const bool shotLinesRegistered =
    registerSceneSystem(14, [](Scene& scene) { return std::make_unique<ShotLinesSystem>(scene); });

}  // namespace

void ShotLines::add(Vec3 from, Vec3 to) {
    auto& ls = live_.lines;
    if (ls.size() >= kMaxLines) ls.erase(ls.begin());
    const Vec3 d = to - from;
    const float length = d.length();
    // A 100-unit shot with maxLength 40 keeps its direction but ends 0.4 of the way along; a zero,
    // negative or infinite maxLength leaves the line whole.
    if (std::isfinite(maxLength) && maxLength > 0 && length > maxLength) to = from + d * (maxLength / length);
    ls.push_back({from, to, 0});
}

float ShotLines::alphaOf(const Line& line) const {
    return lifetime > 0 ? std::clamp(1.0f - line.age / lifetime, 0.0f, 1.0f) : 0.0f;
}

void ShotLines::advance(float dt) {
    auto& ls = live_.lines;
    for (Line& l : ls) l.age += dt;
    ls.erase(std::remove_if(ls.begin(), ls.end(), [&](const Line& l) { return l.age >= lifetime; }), ls.end());
}

void ShotLines::onAdded() {
    if (auto* sys = scene().system<ShotLinesSystem>()) {
        sys->add(*this);
        live_.registered = true;
    }
}

void ShotLines::onRemoved() {
    // Without a system in the scene onAdded() never joined one, so there is nothing to leave.
    if (!live_.registered) return;
    if (auto* sys = scene().system<ShotLinesSystem>()) sys->remove(*this);
    live_.registered = false;
}

void ShotLines::onActiveChanged(bool activeInScene) {
    if (!activeInScene) live_.lines.clear();
}

void ShotLines::describe(TypeBuilder<ShotLines>& t) {
    t.field("color", &ShotLines::color)
        .field("lifetime", &ShotLines::lifetime)
        .field("maxLength", &ShotLines::maxLength);
}
}  // namespace vt
