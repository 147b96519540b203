// What drawing between physics steps costs on the first level: the autopilot drives 10 s of
// frames at 60 a second, with the drawn poses kept (arg 1) or not (arg 0); the difference of the
// two is the cost of keeping them at every step. "lookup_ms" is the time per frame to ask for the
// drawn pose of every mesh and the camera, as drawing does.
#include "app/sim/Autopilot.h"
#include "bench/support/GameEngine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawPoses.h"
#include "platform/render/Mesh.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/SaveSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

void BM_Level1DrawPoses(benchmark::State& state) {
    vt::Log::setConsoleLevel(vt::LogLevel::Warning);
    vt::ScopedAppFolders folders;
    vt::Engine engine;
    if (!vt::bench::prepareGameEngine(engine)) {
        state.SkipWithError("cannot read content/build.json");
        return;
    }
    const bool keep = state.range(0) != 0;
    const float dt = 1.0f / 60;
    double lookupSeconds = 0;
    long frames = 0;
    std::size_t tracked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vt::SaveSystem::SavePlayer(vt::PlayerData(1, 0));
        if (!engine.loadSceneNow(engine.buildIndexOf("Level1"))) {
            state.SkipWithError("cannot load Level1");
            return;
        }
        vt::Scene& scene = *engine.activeScene();
        vt::DrawPoses& poses = *vt::DrawPoses::of(scene);
        if (keep) poses.keep();
        vt::Autopilot pilot;
        state.ResumeTiming();
        for (int f = 0; f < 600 && scene.find("Player"); ++f) {
            pilot.drive(engine);
            engine.frame(dt);
            ++frames;
            if (!keep) continue;
            const auto meshes = scene.findAllOfType<vt::Mesh>();
            const auto cameras = scene.findAllOfType<vt::Camera>();
            const auto start = std::chrono::steady_clock::now();
            float sum = 0;
            for (const vt::Mesh* m : meshes) sum += poses.pose(m->object()).position.x;
            for (const vt::Camera* c : cameras) sum += poses.pose(c->object()).position.x;
            benchmark::DoNotOptimize(sum);
            lookupSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        tracked = poses.tracked();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["lookup_ms"] = frames ? lookupSeconds * 1000 / static_cast<double>(frames) : 0;
    state.counters["tracked"] = static_cast<double>(tracked);
}
BENCHMARK(BM_Level1DrawPoses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
