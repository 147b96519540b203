#pragma once
// A per-scene engine service driven by the frame loop (physics, effects...). Modules register a
// factory once; every live scene then gets its own instance, in the order given.
#include <functional>
#include <memory>

namespace vt {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // At the start of a frame, before its physics steps, with the frame's time.
    virtual void beforeSteps(float /*dt*/) {}
    // After every physics-step hook of a step: simulate, then deliver that step's events.
    virtual void afterStepHooks(float /*step*/) {}
    virtual void beforeFrameHooks(float /*dt*/) {}
    virtual void afterFrameHooks(float /*dt*/) {}
    // At the end of the frame, just before the objects destroyed during it are removed.
    virtual void beforeRemoval() {}
};

using SceneSystemFactory = std::function<std::unique_ptr<SceneSystem>(Scene&)>;

// Lower order runs first. Call from a static initialiser of the module.
bool registerSceneSystem(int order, SceneSystemFactory factory);

}  // namespace vt
