// Frame time of the windowed game on the first level, played to the finish by the autopilot:
// every frame drawn (shadows, fog, interface) and finished on the GPU. Reports the median and the
// 99th percentile frame time over the whole run. Needs a display (run it under xvfb-run -a).
#include "app/sim/Autopilot.h"
#include "app/window/GameWindow.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/SaveSystem.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vt;

void BM_WindowLevel1(benchmark::State& state) {
    Log::setConsoleLevel(LogLevel::Warning);  // the zombie alerts log every step
    ScopedAppFolders folders;
    Engine engine;
    engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
    engine.provide(std::make_shared<Input>(engine));
    std::vector<LoadError> errors;
    if (!loadBuildList(engine, std::string(VANTREK_SOURCE_DIR) + "/content/build.json", errors)) {
        state.SkipWithError("cannot read content/build.json");
        return;
    }
    GameWindow window(engine);
    GameWindowOptions o;
    o.window.vsync = false;
    o.frameCap = 0;
    o.sound = false;
    std::string error;
    if (!window.open(o, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    const float dt = 0.02f;
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        SaveSystem::SavePlayer(PlayerData(1, 0));
        if (!engine.loadSceneNow(engine.buildIndexOf("Level1"))) {
            state.SkipWithError("cannot load Level1");
            return;
        }
        Autopilot pilot;
        state.ResumeTiming();
        for (int f = 0; f * dt < 300 && engine.activeScene()->find("Player"); ++f) {
            const auto start = std::chrono::steady_clock::now();
            pilot.drive(engine);
            window.runFrame(dt);
            glFinish();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        state.counters["frames"] = static_cast<double>(times.size());
    }
    state.counters["draw_calls"] = window.frameStats().last().drawCalls;
    state.counters["meshes"] = static_cast<double>(window.renderer().stats().instances);
    state.counters["in_view"] = static_cast<double>(window.renderer().stats().drawnInstances);
}
BENCHMARK(BM_WindowLevel1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
