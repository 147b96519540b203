// The main menu as content, played headless with its real services: the play button's caption
// after a finish in every language, the controls panel opened from the options over them, and
// the leaderboard panel saying that its buttons need a sign-in the player declined.
#include "app/game/GameSetup.h"
#include "meta/PlayGames.h"
#include "platform/input/MenuNavigation.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/GameServices.h"
#include "platform/services/ServiceScreens.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"
#include "storage/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <string>

namespace vt {
namespace {

constexpr const char* kCanvas = "MenuCanvas";

class MenuScreens : public ::testing::Test {
protected:
    // Game services are activated once per run of the game: each test is a run of its own.
    void SetUp() override {
        PlayGames::platform.reset();
        GameServices::resetActive();
        provideServices(engine);
        std::vector<LoadError> errors;
        ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
        freshPreferences();
    }
    void TearDown() override {
        PlayGames::platform.reset();
        GameServices::resetActive();
    }
    void freshPreferences() { prefs = &engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{})); }
    void openMenu() {
        ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Menu")));
        engine.frame(0.02f);
    }
    // An object by its path from a root, inactive ones too.
    GameObject* find(const std::string& path) {
        std::vector<GameObject*> level = engine.activeScene()->roots();
        GameObject* found = nullptr;
        for (std::size_t start = 0; start <= path.size();) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            const std::string name = path.substr(start, end - start);
            found = nullptr;
            for (GameObject* o : level)
                if (o->name() == name) found = o;
            if (!found) return nullptr;
            level = found->children();
            start = end + 1;
        }
        return found;
    }
    bool inside(const GameObject& o, const std::string& path) {
        const GameObject* root = find(path);
        for (const GameObject* p = &o; p; p = p->parent())
            if (p == root) return true;
        return false;
    }
    bool shown(const std::string& path) {
        GameObject* o = find(path);
        return o && o->activeInScene();
    }
    // The caption the play button shows: the one of its labels that is on screen.
    std::string playCaption() {
        std::string shownText;
        for (const char* label : {"Label", "ContinueLabel"}) {
            const std::string path = std::string(kCanvas) + "/PlayButton/" + label;
            if (shown(path)) shownText += find(path)->get<Text>()->text;
        }
        return shownText;
    }
    void click(const std::string& path) {
        GameObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        o->get<Button>()->click();
        engine.frame(0.02f);
    }

    ScopedAppFolders folders;
    Engine engine;
    PreferenceStore* prefs = nullptr;
};

TEST_F(MenuScreens, PlayReadsContinueAfterAFinishAlsoOnceALanguageWasChosen) {
    struct Case {
        int savedScene;  // 0: nothing finished yet
        int language;    // -1: never chosen
        const char* caption;
    } cases[] = {
        {0, -1, "Play"}, {2, -1, "Continue"}, {0, 0, "Play"}, {2, 0, "Continue"}, {5, 1, "Weiter"}, {0, 1, "Spielen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.savedScene) + " " + std::to_string(c.language));
        freshPreferences();
        if (c.savedScene) prefs->setInt(PreferenceKeys::SavedScene, c.savedScene);
        if (c.language >= 0) prefs->setInt(PreferenceKeys::Lang, c.language);
        openMenu();
        EXPECT_EQ(playCaption(), c.caption);
    }
    // Choosing a language on the menu keeps the caption that fits the progress.
    freshPreferences();
    prefs->setInt(PreferenceKeys::SavedScene, 3);
    openMenu();
    click(std::string(kCanvas) + "/OptionsPanel/Frame/Lang2");
    EXPECT_EQ(playCaption(), "Continuer");
}

TEST_F(MenuScreens, TheControlsPanelOpensOverTheOptionsAndHoldsTheFocus) {
    openMenu();
    click(std::string(kCanvas) + "/OptionsButton");
    click(std::string(kCanvas) + "/OptionsPanel/Frame/ControlsButton");
    ASSERT_TRUE(shown(std::string(kCanvas) + "/ControlsPanel"));
    ASSERT_TRUE(shown(std::string(kCanvas) + "/OptionsPanel"));

    // What a pointer hits in the middle of the screen, and what the keys can reach, is the
    // controls panel, drawn over the options.
    const Vec2 screen{1280, 720};
    Widget* hit = WidgetTree::hit(*engine.activeScene(), screen, screen * 0.5f);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(inside(hit->object(), std::string(kCanvas) + "/ControlsPanel")) << hit->object().name();
    const auto reachable = MenuNavigation::reachableButtons(*engine.activeScene());
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(&reachable[0]->object(), find(std::string(kCanvas) + "/ControlsPanel/Frame/Back"));

    // Its title once, not again as its first line.
    int titles = 0;
    for (GameObject* o : find(std::string(kCanvas) + "/ControlsPanel/Frame")->children())
        if (const Text* t = o->get<Text>(); t && t->text == "Controls") ++titles;
    EXPECT_EQ(titles, 1);

    // Back returns to the options, still open.
    click(std::string(kCanvas) + "/ControlsPanel/Frame/Back");
    EXPECT_FALSE(shown(std::string(kCanvas) + "/ControlsPanel"));
    EXPECT_TRUE(shown(std::string(kCanvas) + "/OptionsPanel"));
}

TEST_F(MenuScreens, TheLeaderboardPanelSaysWhenThePlayerIsNotSignedIn) {
    openMenu();
    ServiceScreens* screens = engine.service<ServiceScreens>();
    ASSERT_NE(screens, nullptr);
    // The name is asked for once the services' file, read on a thread of its own, has answered.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!screens->top() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.frame(0.02f);
    }
    ASSERT_TRUE(screens->dismissTop()) << "the first start asks for a name";  // "Not now"
    engine.frame(0.02f);
    click(std::string(kCanvas) + "/LeaderboardButton");
    const GameObject* line = find(std::string(kCanvas) + "/LeaderboardPanel/Frame/SignInLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->get<Text>()->text, "Not signed in: the game asks again at its next start.");
}

}  // namespace
}  // namespace vt
