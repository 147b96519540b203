// The scene runtime's own cost: one frame (one fixed step and the frame hooks) of a scene with a
// few hundred objects carrying a trivial behaviour, or of an empty scene; and spawning a small
// template and destroying the copy, with the frame that removes it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/BenchTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// The least a behaviour can do: touch its own state in every hook.
class BenchTicker : public vt::Behaviour {
public:
    int steps = 0;
    int frames = 0;
    void onStep() override { ++steps; }
    void onFrame() override { ++frames; }
    static void describe(vt::TypeBuilder<BenchTicker>& t) { t.field("steps", &BenchTicker::steps); }
};

// An active scene of `count` objects, each with a ticker; every fifth is the child of the one before.
vt::Scene& sceneOf(vt::Engine& engine, int count) {
    auto scene = engine.newScene("Bench");
    vt::GameObject* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        vt::GameObject& o = scene->createObject("Object" + std::to_string(i), i % 5 == 4 ? previous : nullptr);
        o.setTag(i % 2 ? "Odd" : "Even");
        o.add<BenchTicker>();
        previous = &o;
    }
    return engine.adoptScene(std::move(scene));
}

void BM_Frame(benchmark::State& state) {
    vt::Log::setConsoleEnabled(false);
    vt::Engine engine;
    vt::Scene& scene = sceneOf(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) engine.frame(0.02f);  // one step and one frame each
    benchmark::DoNotOptimize(scene.stepCount());
    state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_SpawnAndDestroy(benchmark::State& state) {
    vt::Log::setConsoleEnabled(false);
    vt::Engine engine;
    vt::Scene& scene = sceneOf(engine, static_cast<int>(state.range(0)));
    // A pickup-sized template: a root and two children, each with a ticker.
    auto tpl = engine.createTemplate("Debris");
    tpl->root().add<BenchTicker>();
    for (const char* part : {"Left", "Right"}) tpl->holder().createObject(part, &tpl->root()).add<BenchTicker>();
    float z = 0;
    for (auto _ : state) {
        vt::GameObject& copy = scene.spawn(*tpl, {0, 0, z += 1});
        copy.destroy();
        engine.frame(0.02f);  // runs the copy's start, then removes it at the end
    }
    state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(BM_SpawnAndDestroy)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

void vt::bench::registerBenchTypes(vt::TypeRegistry& registry) { registry.add<BenchTicker>("BenchTicker"); }
