// Advances the input's ramps once per frame of a running scene, before its physics steps, and
// points the input at the engine whose scene runs.
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneSystem.h"

namespace vt {

namespace {
class InputFrameSystem : public SceneSystem {
public:
    explicit InputFrameSystem(Scene& scene) : scene_(scene) {}
    void beforeSteps(float dt) override {
        Engine& engine = scene_.engine();
        if (engine.activeScene() != &scene_) return;
        if (Input* input = engine.service<Input>()) {
            input->attach(engine);
            input->update(dt);
        }
    }

private:
    Scene& scene_;
};

[[maybe_unused]] const bool inputFrameSystemRegistered =
    registerSceneSystem(-100, [](Scene& scene) { return std::make_unique<InputFrameSystem>(scene); });
}  // namespace

}  // namespace vt
