// Once per frame of the running scene, before the frame hooks: the platform services' posted work
// runs and their screens and notifications move on, so that callbacks arrive on the main thread
// at a frame boundary and routines waiting on a service see its completion in that frame.
#include "platform/scene/Engine.h"
#include "platform/scene/SceneSystem.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceScreens.h"

namespace vt {

namespace {
class ServiceFrameSystem : public SceneSystem {
public:
    explicit ServiceFrameSystem(Scene& scene) : scene_(scene) {}
    void beforeFrameHooks(float dt) override {
        Engine& engine = scene_.engine();
        if (engine.activeScene() != &scene_) return;
        if (auto* queue = engine.service<MainThreadQueue>()) queue->pump();
        if (auto* screens = engine.service<ServiceScreens>()) screens->advance(dt);
    }

private:
    Scene& scene_;
};

[[maybe_unused]] const bool serviceFrameSystemRegistered =
    registerSceneSystem(-90, [](Scene& scene) { return std::make_unique<ServiceFrameSystem>(scene); });
}  // namespace

}  // namespace vt
