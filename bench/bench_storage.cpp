// The progress file and the preference store: one save and one load of the progress file (each
// save is a synced whole-file replace), and one preference write (committed at once) and read.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/PlayerDataStream.h"
#include "storage/SaveSystem.h"

namespace {

void BM_SaveProgress(benchmark::State& state) {
    vt::ScopedAppFolders folders;
    vt::PlayerData record(3, 125.0f);
    for (auto _ : state) {
        record.yellowFlag += 1.0f;  // a yellow flag taken
        benchmark::DoNotOptimize(vt::SaveSystem::SavePlayer(record));
    }
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

void BM_LoadProgress(benchmark::State& state) {
    vt::ScopedAppFolders folders;
    vt::SaveSystem::SavePlayer(vt::PlayerData(3, 125.0f));
    for (auto _ : state) benchmark::DoNotOptimize(vt::SaveSystem::LoadPlayer());
}
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMicrosecond);

void BM_DecodeProgressBytes(benchmark::State& state) {
    const auto bytes = vt::PlayerDataStream::encode(vt::PlayerData(3, 125.0f));
    for (auto _ : state) benchmark::DoNotOptimize(vt::PlayerDataStream::decode(bytes));
}
BENCHMARK(BM_DecodeProgressBytes);

void BM_PreferenceWrite(benchmark::State& state) {
    vt::ScopedAppFolders folders;
    vt::PreferenceStore store(vt::PreferenceStore::defaultPath());
    int32_t value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.setInt("GameLevel", ++value));
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

void BM_PreferenceRead(benchmark::State& state) {
    vt::ScopedAppFolders folders;
    vt::PreferenceStore store(vt::PreferenceStore::defaultPath());
    store.setInt("GameLevel", 4);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("GameLevel"));
}
BENCHMARK(BM_PreferenceRead)->Unit(benchmark::kMicrosecond);

// Opening the store on a file of the game's size (the argument: keys stored), which runs the full
// integrity check and the schema check; and the two checks alone on that file, for comparison.
void BM_PreferenceOpen(benchmark::State& state) {
    vt::ScopedAppFolders folders;
    {
        vt::PreferenceStore store(vt::PreferenceStore::defaultPath());
        for (int i = 0; i < state.range(0); ++i) store.setFloat("Settings_Channel" + std::to_string(i), 0.5f);
    }
    for (auto _ : state) {
        vt::PreferenceStore store(vt::PreferenceStore::defaultPath());
        benchmark::DoNotOptimize(store.isInMemory());
    }
}
BENCHMARK(BM_PreferenceOpen)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PreferenceCheck(benchmark::State& state, const char* pragma) {
    vt::ScopedAppFolders folders;
    {
        vt::PreferenceStore store(vt::PreferenceStore::defaultPath());
        for (int i = 0; i < state.range(0); ++i) store.setFloat("Settings_Channel" + std::to_string(i), 0.5f);
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(vt::PreferenceStore::defaultPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_PreferenceCheck, integrity_check, "PRAGMA integrity_check")
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PreferenceCheck, quick_check, "PRAGMA quick_check")
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
