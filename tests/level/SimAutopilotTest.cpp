// vantrek-sim --autopilot: the runner hands the buttons to the autopilot, which steers the van
// past the rock that stops it otherwise.
#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

class SimAutopilot : public ::testing::TestWithParam<bool> {};

TEST_P(SimAutopilot, DecidesWhetherTheVanReachesTheFinish) {
    const bool autopilot = GetParam();
    ScopedAppFolders folders;
    SaveSystem::SavePlayer(PlayerData(2, 7));
    SimOptions o;
    o.content = VANTREK_CONTENT;
    o.scene = std::string(VANTREK_FIXTURES) + "/level/RockInTheLane.json";
    o.seconds = 8.0;
    o.autopilot = autopilot;
    ASSERT_EQ(runSimulation(o), 0);
    const auto stored = SaveSystem::LoadPlayer();
    ASSERT_TRUE(stored);
    // The finish pays a level and ten flags; the rock pays nothing.
    EXPECT_EQ(stored->Level, autopilot ? 3 : 2);
    EXPECT_EQ(stored->yellowFlag, autopilot ? 17 : 7);
}

INSTANTIATE_TEST_SUITE_P(Runner, SimAutopilot, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Autopilot" : "NoAutopilot"; });

}  // namespace
}  // namespace vt
