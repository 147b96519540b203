// The first level as content: where it sits in the build list, and the level check finding
// nothing missing in it.
#include "app/sim/LevelCheck.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

TEST(Level1Content, TheSeventeenLevelsFollowTheMenuInTheBuildList) {
    ScopedAppFolders folders;
    Engine engine;
    std::vector<LoadError> errors;
    ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
    EXPECT_EQ(engine.buildIndexOf("Menu"), 0);
    for (int n = 1; n <= 17; ++n) EXPECT_EQ(engine.buildIndexOf("Level" + std::to_string(n)), n);
    // The test road is loaded by path where a test needs it; players never meet it.
    EXPECT_EQ(engine.buildIndexOf("TestRoad"), -1);
    // After the last level, the ending.
    EXPECT_EQ(engine.buildIndexOf("Ending"), 18);
    EXPECT_EQ(engine.buildList().size(), 19u);
}

TEST(Level1Content, TheLevelCheckFindsNothingMissing) {
    ScopedAppFolders folders;
    Engine engine;
    std::vector<LoadError> errors;
    ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
    const auto problems = LevelCheck(engine).checkSceneFile(std::string(VANTREK_CONTENT) + "/scenes/Level1.json");
    for (const LevelProblem& p : problems) ADD_FAILURE() << p.text();
}

}  // namespace
}  // namespace vt
