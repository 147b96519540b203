// A level played to its finish headless by the autopilot (the first, and the last with its
// batteries, drones and zombies along the road): scene load outside the timing, then frames of
// 0.02 s until the van is gone. "sim_s_per_s" is simulated seconds per second of
// the main thread's processor time. Saves go to the writer thread, as in the headless runner.
#include "app/sim/Autopilot.h"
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

void BM_LevelWithAutopilot(benchmark::State& state) {
    vt::Log::setConsoleLevel(vt::LogLevel::Warning);  // the zombie alerts log every step
    vt::ScopedAppFolders folders;
    vt::Engine engine;
    if (!vt::bench::prepareGameEngine(engine)) {
        state.SkipWithError("cannot read content/build.json");
        return;
    }
    vt::SaveSystem::setBackgroundWrites(true);
    const std::string name = "Level" + std::to_string(state.range(0));
    const int level = engine.buildIndexOf(name);
    const float dt = 0.02f;
    double simulated = 0;
    long frames = 0;
    bool finished = true;
    for (auto _ : state) {
        state.PauseTiming();
        vt::SaveSystem::SavePlayer(vt::PlayerData(1, 0));
        vt::SaveSystem::waitForSaves();
        if (level < 0 || !engine.loadSceneNow(level)) {
            state.SkipWithError(("cannot load " + name).c_str());
            return;
        }
        vt::Autopilot pilot;
        state.ResumeTiming();
        vt::Scene* scene = engine.activeScene();
        for (int f = 0; f * dt < 300 && scene->find("Player"); ++f) {
            pilot.drive(engine);
            engine.frame(dt);
            simulated += dt;
            ++frames;
        }
        if (scene->find("Player") || !scene->find("VanAtFinishLine")) finished = false;
    }
    vt::SaveSystem::setBackgroundWrites(false);
    if (!finished) state.SkipWithError("the autopilot did not finish the level");
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Processor time of one frame (one step and the autopilot's look), in microseconds.
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelWithAutopilot)->Arg(1)->Arg(17)->Unit(benchmark::kMillisecond);

}  // namespace
