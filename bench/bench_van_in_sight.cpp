// The follow camera's fade of the scenery in the way, on its own: one VanInSight frame (the lines
// of sight from the camera to the van, tested against every marked group, and the fades moved on)
// on a level as the window plays it, the van among the pines of level 1's forest (under their
// crowns, 380 m on), or at the same place on the last level, whose fields hold the most rocks.
// This is all the fade adds to a frame on the processor; drawing the faded meshes blended instead
// of opaque costs the same draw calls.
#include "bench/support/GameEngine.h"
#include "platform/core/Log.h"
#include "platform/render/DrawPoses.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/ScopedAppFolders.h"
#include "presentation/VanInSight.h"
#include "storage/SaveSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_VanInSightFrame(benchmark::State& state) {
    vt::Log::setConsoleLevel(vt::LogLevel::Warning);
    vt::ScopedAppFolders folders;
    vt::Engine engine;
    if (!vt::bench::prepareGameEngine(engine)) {
        state.SkipWithError("cannot read content/build.json");
        return;
    }
    const std::string level = "Level" + std::to_string(state.range(0));
    vt::SaveSystem::SavePlayer(vt::PlayerData(1, 0));
    if (!engine.loadSceneNow(engine.buildIndexOf(level))) {
        state.SkipWithError(("cannot load " + level).c_str());
        return;
    }
    vt::Scene& scene = *engine.activeScene();
    vt::DrawPoses::of(scene)->keep();  // as when a window draws the scene
    vt::GameObject* van = scene.find("Player");
    vt::GameObject* camera = scene.find("MainCamera");
    auto* sight = camera ? camera->get<vt::VanInSight>() : nullptr;
    if (!van || !sight) {
        state.SkipWithError("no van or no VanInSight on the camera");
        return;
    }
    engine.frame(0.02f);
    van->transform().setPosition({-1.3f, 0.5f, 380});
    camera->transform().setPosition({-1.3f, 4.5f, 371});
    engine.frame(0.02f);
    for (auto _ : state) sight->onFrame();
}

}  // namespace

BENCHMARK(BM_VanInSightFrame)->Arg(1)->Arg(17)->Unit(benchmark::kMicrosecond);
