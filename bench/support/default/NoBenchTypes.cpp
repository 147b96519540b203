// For benchmark programs without types of their own.
#include "bench/support/BenchTypes.h"

namespace vt::bench {

void registerBenchTypes(TypeRegistry&) {}

}  // namespace vt::bench
