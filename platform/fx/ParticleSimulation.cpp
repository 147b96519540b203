#include "platform/fx/ParticleSimulation.h"

#include "platform/fx/ParticleEffect.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <memory>

namespace vt {

namespace {
[[maybe_unused]] const bool registered =
    registerSceneSystem(10, [](Scene& scene) { return std::make_unique<ParticleSimulation>(scene); });
}  // namespace

void ParticleSimulation::add(ParticleEffect& effect) {
    if (std::find(effects_.begin(), effects_.end(), &effect) == effects_.end()) effects_.push_back(&effect);
}

void ParticleSimulation::remove(ParticleEffect& effect) {
    effects_.erase(std::remove(effects_.begin(), effects_.end(), &effect), effects_.end());
}

void ParticleSimulation::afterFrameHooks(float dt) {
    for (ParticleEffect* e : effects_)
        if (e->object().activeInScene()) e->advance(dt);
}

}  // namespace vt
