// Every benchmark program starts here: the game's types and the program's own types are
// registered before any benchmark runs.
#include "app/game/GameTypes.h"
#include "bench/support/BenchTypes.h"
#include "platform/scene/TypeRegistry.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    vt::registerGameTypes();
    vt::bench::registerBenchTypes(vt::TypeRegistry::instance());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
