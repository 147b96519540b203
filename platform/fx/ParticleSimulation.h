#pragma once
// The scene system that advances every active particle effect of its scene once per frame,
// after the frame hooks.
#include "platform/fx/FrameTickSystem.h"

namespace vt {

class ParticleEffect;

using ParticleSimulation = FrameTickSystem<ParticleEffect>;

}  // namespace vt
