// The small road scene of the content, loaded from its file through the build list and played
// headless with a script of button presses, as the runner plays it.
#include "app/sim/InputScript.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "platform/ui/Text.h"
#include "storage/PreferenceKeys.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

struct RoadCase {
    const char* name;
    const char* script;  // under the fixtures; empty: no button is ever pressed
    bool finishes;
    int levelGain;
    float flagGain;
};

class TestRoad : public ::testing::TestWithParam<RoadCase> {};

// Inactive objects included, unlike the scene's own look-up.
GameObject* anyNamed(const Scene& scene, const std::string& name) {
    for (GameObject* o : scene.allObjects())
        if (o->name() == name) return o;
    return nullptr;
}

TEST_P(TestRoad, PlaysToItsEnd) {
    const RoadCase c = GetParam();
    ScopedAppFolders folders;
    Engine engine;
    auto& prefs = engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
    engine.provide(std::make_shared<Input>(engine));

    std::vector<LoadError> errors;
    ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
    // The test road is no level of the game: it is loaded from its file.
    EXPECT_EQ(engine.buildIndexOf("TestRoad"), -1);

    InputScript script;
    if (*c.script) {
        std::string error;
        ASSERT_TRUE(script.load(std::string(VANTREK_FIXTURES) + "/run/" + c.script, error)) << error;
    }
    SaveSystem::SavePlayer(PlayerData(3, 25));
    {
        auto road = SceneLoader(engine, VANTREK_CONTENT)
                        .loadScene(std::string(VANTREK_CONTENT) + "/scenes/TestRoad.json", -1, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.text();
        ASSERT_TRUE(road);
        engine.adoptScene(std::move(road));
    }

    const float frame = 0.02f;
    double elapsed = 0;
    for (long long f = 0; f < 12 / frame; ++f) {
        script.apply(engine, elapsed, f);
        engine.frame(frame);
        elapsed += frame;
    }

    Scene& scene = *engine.activeScene();
    EXPECT_EQ(scene.name(), "TestRoad");
    EXPECT_EQ(scene.find("Player"), nullptr) << "the run ended";
    const auto stored = SaveSystem::LoadPlayer();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Level, 3 + c.levelGain);
    EXPECT_EQ(stored->yellowFlag, 25 + c.flagGain);
    EXPECT_EQ(prefs.getInt(PreferenceKeys::GameLevel), 1);

    ASSERT_NE(anyNamed(scene, "Victoryfx"), nullptr);
    ASSERT_NE(anyNamed(scene, "PlayerDeathEffect"), nullptr);
    EXPECT_EQ(anyNamed(scene, "Victoryfx")->activeSelf(), c.finishes);
    EXPECT_EQ(anyNamed(scene, "PlayerDeathEffect")->activeSelf(), !c.finishes);
    EXPECT_EQ(scene.find("VanAtFinish") != nullptr, c.finishes);
    EXPECT_EQ(scene.findAllWithTag("RagVan").size(), c.finishes ? 0u : 1u);
    EXPECT_NE(scene.find("YellowFlag4"), nullptr) << "off the van's path";
    if (c.finishes) {
        // The count on screen stays at the flags taken; the finish's ten go only to the file.
        EXPECT_EQ(scene.find("YellowFlagCount")->get<Text>()->text, "29");
        EXPECT_EQ(scene.find("YellowFlag2"), nullptr);
        EXPECT_EQ(scene.find("BlueFlag1"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Content, TestRoad,
                         ::testing::Values(RoadCase{"SteersPastTheRock", "TestRoadDrive.json", true, 1, 4 + 10},
                                           RoadCase{"NeverSteers", "", false, 0, 1}),
                         [](const ::testing::TestParamInfo<RoadCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vt
