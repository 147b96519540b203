// One frame (one physics step) of the small road scene while the van drives it: the van's step
// work, the simulation of the road and its triggers, and the interface it updates. The scene is
// reloaded, outside the timing, whenever the van's run has ended.
#include "bench/support/GameEngine.h"
#include "platform/input/Input.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_VanStepOnTestRoad(benchmark::State& state) {
    vt::ScopedAppFolders folders;
    vt::Engine engine;
    if (!vt::bench::prepareGameEngine(engine)) {
        state.SkipWithError("cannot read content/build.json");
        return;
    }
    // The test road is no level of the build list: it is loaded from its file.
    const std::string content = std::string(VANTREK_SOURCE_DIR) + "/content";
    std::vector<vt::LoadError> errors;
    auto loadRoad = [&] {
        auto road = vt::SceneLoader(engine, content).loadScene(content + "/scenes/TestRoad.json", -1, errors);
        if (!road) return false;
        engine.adoptScene(std::move(road));
        return true;
    };
    if (!loadRoad()) {
        state.SkipWithError("cannot load TestRoad");
        return;
    }
    // The van drives straight: it passes the first flag and ends at the rock after about 4 s.
    for (auto _ : state) {
        if (!engine.activeScene()->find("Player")) {
            state.PauseTiming();
            loadRoad();
            state.ResumeTiming();
        }
        engine.frame(0.02f);
    }
}
BENCHMARK(BM_VanStepOnTestRoad);

}  // namespace
