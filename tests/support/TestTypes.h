#pragma once
// The behaviour types a test program defines for itself. A test folder with such types defines
// registerTestTypes in one of its files; the build gives the others an empty one.

namespace vt {
class TypeRegistry;
}

namespace vt::test {

void registerTestTypes(TypeRegistry& registry);

}  // namespace vt::test
