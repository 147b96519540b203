/*
 * Runs a countdown that flash() fills and advance() drains once per frame, and level() turns the
 * time left into a blend strength. Nothing here touches meshes; level() is there to be read.
 */
#include "platform/fx/HitFlash.h"

#include "platform/fx/FrameTickSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <memory>

namespace vt {

namespace {

using HitFlashSystem = FrameTickSystem<HitFlash>;

[[maybe_unused]] const bool hitFlashRegistered =
    registerSceneSystem(15, [](Scene& scene) { return std::make_unique<HitFlashSystem>(scene); });

}  // namespace

void HitFlash::flash() {
    // A new hit restarts the countdown; hits do not add up.
    live_.left = duration;
    ++live_.flashes;
}

float HitFlash::level() const {
    // Also keeps a zero duration out of the division below. With strength 0.8, duration 0.12 and
    // 0.06 left, the level is 0.4.
    if (duration <= 0 || live_.left <= 0) return 0;
    return std::clamp(strength, 0.0f, 1.0f) * std::clamp(live_.left / duration, 0.0f, 1.0f);
}

void HitFlash::advance(float dt) { live_.left = std::max(0.0f, live_.left - dt); }

void HitFlash::onAdded() {
    if (auto* sys = scene().system<HitFlashSystem>()) {
        sys->add(*this);
        live_.registered = true;
    }
}

void HitFlash::onRemoved() {
    if (!live_.registered) return;
    if (auto* sys = scene().system<HitFlashSystem>()) sys->remove(*this);
    live_.registered = false;
}

void HitFlash::describe(TypeBuilder<HitFlash>& t) {
    t.field("color", &HitFlash::color).field("duration", &HitFlash::duration).field("strength", &HitFlash::strength);
}
}  // namespace vt
