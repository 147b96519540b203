// Switching to the first level as the game does between two frames: the scene file read and
// built, the previous scene ended, then every creation and start hook of the new one.
// "Cold" starts from a fresh engine, so the shared templates are read from their files too.
#include "bench/support/GameEngine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/SaveSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<vt::Engine> gameEngine() {
    auto engine = std::make_unique<vt::Engine>();
    if (!vt::bench::prepareGameEngine(*engine)) return nullptr;
    return engine;
}

void BM_LoadLevel1(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    vt::Log::setConsoleLevel(vt::LogLevel::Warning);
    vt::ScopedAppFolders folders;
    vt::SaveSystem::SavePlayer(vt::PlayerData(1, 0));
    auto engine = gameEngine();
    const int level = engine ? engine->buildIndexOf("Level1") : -1;
    if (level < 0 || !engine->loadSceneNow(level)) {
        state.SkipWithError("cannot load Level1 from content/build.json");
        return;
    }
    std::size_t objects = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine = gameEngine();
            state.ResumeTiming();
        }
        if (!engine->loadSceneNow(level)) {
            state.SkipWithError("cannot load Level1");
            return;
        }
        objects = engine->activeScene()->objectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadLevel1)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
