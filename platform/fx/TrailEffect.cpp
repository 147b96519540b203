#include "platform/fx/TrailEffect.h"

#include "platform/fx/FrameTickSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vt {

namespace {

using TrailSystem = FrameTickSystem<TrailEffect>;

[[maybe_unused]] const bool trailEffectRegistered =
    registerSceneSystem(13, [](Scene& scene) { return std::make_unique<TrailSystem>(scene); });

}  // namespace

void TrailEffect::push(Vec3 position) {
    auto& ps = live_.points;
    if (ps.size() >= kMaxPoints)
        ps.erase(ps.begin(), ps.begin() + static_cast<std::ptrdiff_t>(ps.size() - kMaxPoints + 1));
    ps.push_back({position, 0});
    live_.expired = false;
}

void TrailEffect::addPosition(Vec3 position) { push(position); }

void TrailEffect::clear() { live_.points.clear(); }

float TrailEffect::alphaOf(const TrailPoint& p) const {
    if (std::isinf(time) && time > 0) return color.a;
    if (!(time > 0)) return 0;
    return color.a * std::clamp(1.0f - p.age / time, 0.0f, 1.0f);
}

void TrailEffect::advance(float dt) {
    auto& ps = live_.points;
    if (std::isfinite(dt) && dt > 0)
        for (auto& p : ps) p.age += dt;

    if (emitting && hasOwner()) {
        const Vec3 here = transform().position();
        const float minDistance = std::isfinite(minVertexDistance) ? std::max(minVertexDistance, 0.0f) : 0.0f;
        if (!live_.seenObject) {
            // The object's first position counts unless a point was appended right there.
            if (ps.empty() || Vec3::distance(here, ps.back().position) >= std::max(minDistance, 1e-6f)) push(here);
            live_.seenObject = true;
            live_.lastTaken = here;
        } else if (here != live_.lastTaken && Vec3::distance(here, live_.lastTaken) >= minDistance) {
            // Only a move adds a point, so that a trail left standing runs out.
            push(here);
            live_.lastTaken = here;
        }
    }

    // A life that is not a positive number keeps nothing. A hair of slack, so that ages summed
    // from frame times that are exact in decimals reach the life they add up to.
    constexpr float kSlack = 1e-5f;
    ps.erase(std::remove_if(ps.begin(), ps.end(), [this](const TrailPoint& p) { return !(p.age + kSlack < time); }),
             ps.end());
    if (ps.empty() && live_.seenObject && !live_.expired) {
        live_.expired = true;
        if (autodestruct && hasOwner()) object().destroy();
    }
}

void TrailEffect::onAdded() {
    if (auto* sys = scene().system<TrailSystem>()) {
        sys->add(*this);
        live_.registered = true;
    }
}

void TrailEffect::onRemoved() {
    if (!live_.registered) return;
    if (auto* sys = scene().system<TrailSystem>()) sys->remove(*this);
    live_.registered = false;
}

void TrailEffect::describe(TypeBuilder<TrailEffect>& t) {
    t.field("time", &TrailEffect::time)
        .field("width", &TrailEffect::width)
        .field("minVertexDistance", &TrailEffect::minVertexDistance)
        .field("color", &TrailEffect::color)
        .field("autodestruct", &TrailEffect::autodestruct)
        .field("emitting", &TrailEffect::emitting)
        .op("Clear", &TrailEffect::clear);
}

}  // namespace vt
