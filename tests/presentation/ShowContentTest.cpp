// The game's own content puts the state controllers where a player sees them: the menu's van
// drops in, tips over and flies with sparks under it while the rider beside it flies up too, and
// the retry screen's panel plays its "Show" as it appears.
#include "platform/fx/Animator.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vt {
namespace {

struct ContentScene {
    // A scene file of the content folder, or a scene text standing on its templates.
    explicit ContentScene(const std::string& file, const std::string& text = {}) {
        engine.provide(std::make_shared<ContentFolder>(ContentFolder{VANTREK_CONTENT}));
        std::vector<LoadError> errors;
        SceneLoader loader(engine, VANTREK_CONTENT);
        auto built = text.empty() ? loader.loadScene(std::string(VANTREK_CONTENT) + "/" + file, -1, errors)
                                  : loader.loadSceneText(text, file, -1, errors);
        std::string all;
        for (const auto& e : errors) all += e.text() + "\n";
        EXPECT_TRUE(errors.empty()) << all;
        if (built) scene = &engine.adoptScene(std::move(built));
    }
    // By name, or by a path of names from an object found by name: "MenuRider/Body/LeftHandSpark".
    GameObject& at(const std::string& path) const {
        std::size_t slash = path.find('/');
        GameObject* o = scene->find(path.substr(0, slash));
        while (o && slash != std::string::npos) {
            const std::size_t next = path.find('/', slash + 1);
            o = o->findChild(path.substr(slash + 1, next - slash - 1));
            slash = next;
        }
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60) engine.frame(1.0f / 60);
    }

    ScopedAppFolders folders;
    Engine engine;
    Scene* scene = nullptr;
};

TEST(ShowContent, TheMenuVanFallsThenFliesWithItsSparksAndTheRiderFliesWithIt) {
    ContentScene s("scenes/Menu.json");
    ASSERT_NE(s.scene, nullptr);
    const Animator& van = *s.at("MenuVan").get<Animator>();
    const Animator& rider = *s.at("MenuRider").get<Animator>();
    GameObject& guide = s.at("MenuVanGuide");
    const float startY = guide.transform().position().y;

    s.seconds(1.5f);
    EXPECT_TRUE(van.getBool("isFalling"));
    EXPECT_LT(guide.transform().position().y, startY - 3) << "it dropped";

    s.seconds(4.5f);
    EXPECT_TRUE(van.getBool("isFlying"));
    EXPECT_EQ(van.pose(), "fly");
    EXPECT_TRUE(s.at("Sparks").get<ParticleEffect>()->isPlaying());
    // Lifted in the flying zone, it hovers in view over the road instead of landing on it.
    const float y = guide.transform().position().y;
    EXPECT_GT(y, 1.5f);
    EXPECT_LT(y, 5.0f);

    EXPECT_TRUE(rider.getBool("IsFlying"));
    EXPECT_FALSE(rider.getBool("isVictorous"));
    for (const char* limb : {"LeftHandSpark", "RightHandSpark", "LeftFootSpark", "RightFootSpark"})
        EXPECT_TRUE(s.at(std::string("MenuRider/Body/") + limb).activeInScene()) << limb;
    EXPECT_FALSE(s.at("MenuRider/Body/EnergyPulse").activeInScene());
}

TEST(ShowContent, TheRetryPanelPlaysItsShowWhenTheWreckShowsIt) {
    ContentScene s("retry.json", R"({"scene": "Retry", "objects": [
      {"use": "TumblingVanWreck", "name": "Wreck", "position": [0, 0.5, 0]}]})");
    ASSERT_NE(s.scene, nullptr);
    GameObject& canvas = s.at("Wreck/RetryCanvas");
    const Animator& panel = *s.at("Wreck/RetryCanvas/RetryPanel").get<Animator>();
    s.seconds(0.1f);
    EXPECT_FALSE(canvas.activeInScene());
    EXPECT_EQ(panel.pose(), "idle");

    canvas.setActive(true);
    s.seconds(0.1f);
    EXPECT_EQ(panel.stateName(), "show");
    EXPECT_EQ(panel.pose(), "show");
    s.seconds(2.0f);
    EXPECT_EQ(panel.pose(), "idle") << "the show holds for its time, then the panel stands still";
}

}  // namespace
}  // namespace vt
