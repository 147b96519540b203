/*
 * Registers a factory during static initialisation, from which a scene gets the system that
 * advances its particle effects.
 */
#include "platform/fx/ParticleSimulation.h"

#include "platform/fx/ParticleEffect.h"
#include "platform/scene/Scene.h"

#include <memory>

namespace vt {

namespace {
[[maybe_unused]] const bool particleSimulationRegistered =
    registerSceneSystem(10, [](Scene& scene) { return std::make_unique<ParticleSimulation>(scene); });
}  // namespace

}  // namespace vt
