#pragma once
// The behaviour types a benchmark program defines for itself, registered by its
// registerBenchTypes; the build gives programs without any an empty one.

namespace vt {
class TypeRegistry;
}

namespace vt::bench {

void registerBenchTypes(TypeRegistry& registry);

}  // namespace vt::bench
