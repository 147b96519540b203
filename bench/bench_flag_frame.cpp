// The frame that takes a yellow flag, on storage whose every sync takes 30 ms (phone storage at its
// worst): the first level played by the autopilot, each frame timed on its own, the frames in which
// the van saved set apart from the others. Argument 0 writes each save within the frame, as the
// game once did; 1 hands it to the save writer, as the game does now.
#include "app/sim/Autopilot.h"
#include "bench/support/GameEngine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "run/Player.h"
#include "storage/SaveSystem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_FlagFrameOnSlowStorage(benchmark::State& state) {
    const bool background = state.range(0) != 0;
    vt::Log::setConsoleLevel(vt::LogLevel::Warning);  // the zombie alerts log every step
    vt::ScopedAppFolders folders;
    vt::AtomicFile::setSyncFunction([](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return ::fsync(fd);
    });
    vt::SaveSystem::setBackgroundWrites(background);
    vt::Engine engine;
    if (!vt::bench::prepareGameEngine(engine)) {
        state.SkipWithError("cannot read content/build.json");
        return;
    }
    const int level = engine.buildIndexOf("Level1");
    const float dt = 0.02f;
    std::vector<double> saveFrames, otherFrames;
    for (auto _ : state) {
        state.PauseTiming();
        vt::SaveSystem::SavePlayer(vt::PlayerData(1, 0));
        vt::SaveSystem::waitForSaves();
        if (level < 0 || !engine.loadSceneNow(level)) {
            state.SkipWithError("cannot load Level1");
            return;
        }
        vt::Autopilot pilot;
        state.ResumeTiming();
        vt::Scene* scene = engine.activeScene();
        for (int f = 0; f * dt < 300; ++f) {
            vt::GameObject* van = scene->find("Player");
            vt::Player* player = van ? van->get<vt::Player>() : nullptr;
            if (!player) break;
            const float flagsBefore = player->wallet.yellowFlags;
            pilot.drive(engine);
            const auto start = std::chrono::steady_clock::now();
            engine.frame(dt);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            van = scene->find("Player");
            player = van ? van->get<vt::Player>() : nullptr;
            // A flag taken (or the finish paid) is a save in this frame.
            const bool saved = !player || player->wallet.yellowFlags != flagsBefore;
            (saved ? saveFrames : otherFrames).push_back(ms);
        }
        state.PauseTiming();
        vt::SaveSystem::waitForSaves();
        state.ResumeTiming();
    }
    vt::SaveSystem::setBackgroundWrites(false);
    vt::AtomicFile::setSyncFunction(nullptr);
    state.counters["usual_frame_ms"] = median(otherFrames);
    state.counters["save_frame_ms_median"] = median(saveFrames);
    state.counters["save_frame_ms_max"] =
        saveFrames.empty() ? 0 : *std::max_element(saveFrames.begin(), saveFrames.end());
    state.counters["save_frames"] =
        benchmark::Counter(static_cast<double>(saveFrames.size()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FlagFrameOnSlowStorage)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
