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

TEST(Level1Content, FollowsTheMenuInTheBuildListAndTheTestRoadComesLast) {
    ScopedAppFolders folders;
    Engine engine;
    std::vector<LoadError> errors;
    ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
    EXPECT_EQ(engine.buildIndexOf("Menu"), 0);
    EXPECT_EQ(engine.buildIndexOf("Level1"), 1);
    // Levels are consecutive indices after the menu; the test road is not one of them.
    EXPECT_EQ(engine.buildIndexOf("TestRoad"), static_cast<int>(engine.buildList().size()) - 1);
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
