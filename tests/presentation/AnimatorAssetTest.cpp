/*
 * Loads each controller through a small scene text holding one Animator, runs one frame to see the
 * idle pose, then sets one parameter and runs another frame to see the pose it leads to. A last
 * load names a controller that does not exist, which must give no scene and an error naming the
 * asset.
 */
#include "platform/fx/Animator.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The game's animator controllers are content files that scenes name; each gives the states the
// presentation behaviours drive.
TEST(AnimatorAssetTest, TheGamesControllersLoadFromContentAndDriveTheirPoses) {
    Engine engine;
    engine.provide(std::make_shared<ContentFolder>(ContentFolder{VANTREK_CONTENT}));
    struct Case {
        const char* file;
        const char* parameter;
        const char* pose;
    } cases[] = {
        {"animators/Character.json", "isVictorous", "victory"}, {"animators/Character.json", "IsFlying", "fly"},
        {"animators/Character.json", "isSkating", "skate"},     {"animators/MenuVan.json", "isFalling", "fall"},
        {"animators/MenuVan.json", "isFlying", "fly"},          {"animators/GameOverMenu.json", "Show", "show"},
    };
    // Each case loads its own scene and Animator, so a parameter set in one case cannot leak into
    // the next: Character.json is loaded three times and has to show idle each time.
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"scene": "S", "objects": [{"name": "A", "components": [
            {"type": "Animator", "controller": {"asset": ")") +
                                 c.file + R"("}}]}]})";
        std::vector<LoadError> errors;
        auto scene = SceneLoader(engine).loadSceneText(text, "s.json", -1, errors);
        // The scene is moved from and used right after this, so a failed load must end the test
        // here. front() on an empty vector is undefined, hence the empty check.
        ASSERT_TRUE(scene) << c.file << ": " << (errors.empty() ? "" : errors.front().text());
        Scene& s = engine.adoptScene(std::move(scene));
        Animator& a = *s.find("A")->get<Animator>();
        engine.frame(0.02f);
        EXPECT_EQ(a.pose(), "idle") << c.file;
        const AnimatorParameter* p = a.controller.find(c.parameter);
        ASSERT_NE(p, nullptr) << c.file << " " << c.parameter;
        // The controller file decides whether a parameter is a trigger or a bool, and each kind
        // has its own setter.
        if (p->kind == AnimatorParameterKind::Trigger) a.setTrigger(c.parameter);
        else a.setBool(c.parameter, true);
        engine.frame(0.02f);
        EXPECT_EQ(a.pose(), c.pose) << c.file << " " << c.parameter;
    }
    std::vector<LoadError> errors;
    const char* missing = R"({"scene": "S", "objects": [{"name": "A", "components": [
        {"type": "Animator", "controller": {"asset": "animators/None.json"}}]}]})";
    EXPECT_EQ(SceneLoader(engine).loadSceneText(missing, "s.json", -1, errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().text().find("None.json"), std::string::npos) << errors.front().text();
}

}  // namespace
}  // namespace vt
