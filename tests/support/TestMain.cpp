// Every test program starts here: the game's types and the program's own test types are
// registered before any test runs.
#include "app/game/GameTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestTypes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vt::registerGameTypes();
    vt::test::registerTestTypes(vt::TypeRegistry::instance());
    return RUN_ALL_TESTS();
}
