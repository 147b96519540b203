#pragma once
// The scene system that advances every active particle effect of its scene once per frame,
// after the frame hooks.
#include "platform/scene/SceneSystem.h"

#include <vector>

namespace vt {

class ParticleEffect;
class Scene;

class ParticleSimulation : public SceneSystem {
public:
    explicit ParticleSimulation(Scene& /*scene*/) {}

    void add(ParticleEffect& effect);
    void remove(ParticleEffect& effect);
    const std::vector<ParticleEffect*>& effects() const { return effects_; }

    void afterFrameHooks(float dt) override;

private:
    std::vector<ParticleEffect*> effects_;
};

}  // namespace vt
