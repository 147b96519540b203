// For test programs without types of their own.
#include "support/TestTypes.h"

namespace vt::test {

void registerTestTypes(TypeRegistry&) {}

}  // namespace vt::test
