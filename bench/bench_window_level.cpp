// Frame time of the windowed game on a level (the first, and the last and heaviest), played to
// the finish by the autopilot at 1280 x 720 with frames of 0.02 s: every frame drawn (shadows,
// fog, interface), each timed from its start to the next one's (the window shows a frame while
// the next is under way; the last is finished on the GPU). The run is deterministic, so it is the
// same number of frames every time. Reports the median and the 99th percentile frame time, the
// processor time of all threads per frame (software GL rasterises on threads of its own), the
// draw calls per frame and the resident memory, and prints the same by stretch of road to show
// where the time goes. Needs a display (run it under xvfb-run -a).
#include "app/sim/Autopilot.h"
#include "app/window/GameWindow.h"
#include "bench/support/GameEngine.h"
#include "bench/support/ProcessUsage.h"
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
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vt;

constexpr float kDt = 0.02f;
constexpr float kMaxSeconds = 300;
constexpr int kStretch = 100;  // metres of road per row of the table

struct FrameRecord {
    double ms = 0;
    double cpuMs = 0;  // processor time of all threads (the driver's rasterisers too)
    double drawCalls = 0;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

struct Summary {
    double median = 0, p99 = 0, max = 0, cpuMedian = 0, drawCalls = 0, drawCallsMax = 0;
};

Summary summarise(const std::vector<FrameRecord>& frames) {
    std::vector<double> ms, cpu, calls;
    for (const FrameRecord& f : frames) {
        ms.push_back(f.ms);
        cpu.push_back(f.cpuMs);
        calls.push_back(f.drawCalls);
    }
    return {percentile(ms, 0.5),  percentile(ms, 0.99),   percentile(ms, 1),
            percentile(cpu, 0.5), percentile(calls, 0.5), percentile(calls, 1)};
}

void printByStretch(const std::map<int, std::vector<FrameRecord>>& byStretch) {
    std::printf("\n%-10s %7s %10s %8s %8s %8s %11s\n", "road (m)", "frames", "median ms", "p99 ms", "max ms", "cpu ms",
                "draw calls");
    for (const auto& [from, frames] : byStretch) {
        const Summary s = summarise(frames);
        const std::string road = std::to_string(from) + "-" + std::to_string(from + kStretch);
        std::printf("%-10s %7zu %10.2f %8.2f %8.2f %8.2f %11.0f\n", road.c_str(), frames.size(), s.median, s.p99, s.max,
                    s.cpuMedian, s.drawCalls);
    }
    std::printf("\n");
}

void BM_WindowLevel(benchmark::State& state) {
    const std::string level = "Level" + std::to_string(state.range(0));
    Log::setConsoleLevel(LogLevel::Warning);  // the zombie alerts log every step
    ScopedAppFolders folders;
    Engine engine;
    if (!vt::bench::prepareGameEngine(engine)) {
        state.SkipWithError("cannot read content/build.json");
        return;
    }
    GameWindow window(engine);
    GameWindowOptions o;
    o.window.width = 1280;
    o.window.height = 720;
    o.window.vsync = false;
    o.frameCap = 0;
    o.fixedFrameTime = kDt;
    o.sound = false;
    o.pauseOnFocusLoss = false;
    std::string error;
    if (!window.open(o, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    std::vector<FrameRecord> frames;
    std::vector<int> stretches;  // by the van's z at the frame's start
    // VANTREK_BENCH_SECONDS plays only the level's first seconds, for quick comparisons.
    const char* limit = std::getenv("VANTREK_BENCH_SECONDS");
    const float seconds = limit ? std::clamp(std::strtof(limit, nullptr), kDt, kMaxSeconds) : kMaxSeconds;
    bool finished = true;
    for (auto _ : state) {
        state.PauseTiming();
        SaveSystem::SavePlayer(PlayerData(1, 0));
        if (!engine.loadSceneNow(engine.buildIndexOf(level))) {
            state.SkipWithError(("cannot load " + level).c_str());
            return;
        }
        Autopilot pilot;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        double cpuStart = vt::bench::processCpuMs();
        bool open = false;  // the last frame's record waits for its end
        auto closeLast = [&] {
            if (open) {
                open = false;
                const auto now = std::chrono::steady_clock::now();
                const double cpu = vt::bench::processCpuMs();
                frames.back().ms = std::chrono::duration<double, std::milli>(now - start).count();
                frames.back().cpuMs = cpu - cpuStart;
                start = now;
                cpuStart = cpu;
            }
        };
        for (int f = 0; static_cast<float>(f) * kDt < seconds; ++f) {
            const GameObject* van = engine.activeScene()->find("Player");
            if (!van) break;
            closeLast();
            stretches.push_back(static_cast<int>(van->transform().position().z / kStretch) * kStretch);
            pilot.drive(engine);
            window.runFrame(kDt);
            FrameRecord r;
            r.drawCalls = window.frameStats().last().drawCalls;
            frames.push_back(r);
            open = true;
        }
        window.present();
        glFinish();
        closeLast();
        if (!engine.activeScene()->find("VanAtFinishLine")) finished = false;
    }
    if (!finished && !limit) state.SkipWithError("the autopilot did not finish the level");
    const Summary all = summarise(frames);
    state.counters["median_ms"] = all.median;
    state.counters["p99_ms"] = all.p99;
    state.counters["max_ms"] = all.max;
    state.counters["cpu_ms"] = all.cpuMedian;
    state.counters["rss_MB"] = vt::bench::residentMegabytes();
    state.counters["peak_rss_MB"] = vt::bench::peakResidentMegabytes();
    state.counters["draw_calls"] = all.drawCalls;
    state.counters["draw_calls_max"] = all.drawCallsMax;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["meshes"] = static_cast<double>(window.renderer().stats().instances);
    std::map<int, std::vector<FrameRecord>> byStretch;
    for (std::size_t i = 0; i < frames.size(); ++i) byStretch[stretches[i]].push_back(frames[i]);
    printByStretch(byStretch);
}
BENCHMARK(BM_WindowLevel)->Arg(1)->Arg(17)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
