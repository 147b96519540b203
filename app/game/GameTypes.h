#pragma once
// Every component and behaviour type the game's scene files may name, registered once at
// start-up by both executables, the tests and the benchmarks. The order is fixed: the engine
// layer first, then the game folders from the bottom up, so that a type inheriting another's
// fields always finds it.

namespace vt {

class TypeRegistry;

// Registers into the process-wide registry; later calls do nothing.
void registerGameTypes();
void registerGameTypes(TypeRegistry& registry);

}  // namespace vt
