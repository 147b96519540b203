// The options screen in the window on the game's own menu: a player opens it, turns the music
// down with the - button, applies, and a second process on the same data folder finds the level;
// then each language is chosen and the menu is saved as a picture (options-window/ in the test's
// folder), with no text drawn in boxes for missing glyphs.
#include "app/game/GameSetup.h"
#include "app/game/StartScene.h"
#include "app/sim/InputScript.h"
#include "app/window/GameWindow.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "platform/ui/Text.h"
#include "settings/Profiles.h"
#include "settings/SetLanguage.h"
#include "settings/Settings.h"
#include "support/RunCommand.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace vt {
namespace {

// Drives the game's menu scene in a 1280x720 window by pressing widgets by name, and reads the
// outcome from labels, the preference store and saved pictures. The fixture registers the services
// and the build list first, then opens the window, then starts the scene. A click goes through an
// input script and is followed by two frames, so the tests read the screen after it has reacted.
// One test ends by closing the window and running a second process on the same data folder; the
// other goes round the languages while a log capture gathers warnings.
class OptionsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state that outlives a fixture: cleared here and again in TearDown so that no test
        // starts with another's settings.
        Settings::profile.reset();
        folder = test::screenshotFolder(folders.rootPath(), "options-window");
        provideServices(engine);
        std::vector<LoadError> errors;
        ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
        window = std::make_unique<GameWindow>(engine);
        GameWindowOptions o;
        o.window.width = 1280;
        o.window.height = 720;
        o.window.vsync = false;
        o.frameCap = 0;
        // The same step that frames() passes, so 3 frames stand for a tenth of a second of game
        // time.
        o.fixedFrameTime = 1.0f / 30;
        o.sound = false;
        o.pauseOnFocusLoss = false;
        o.contentFolder = VANTREK_CONTENT;
        std::string error;
        ASSERT_TRUE(window->open(o, error)) << error;
        ASSERT_TRUE(startScene(engine, "Menu", VANTREK_CONTENT));
        frames(3);
    }
    void TearDown() override {
        window.reset();
        Settings::profile.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(window->runFrame(1.0f / 30));
    }
    // A press and release of a widget by its object's name, as a pointer would do it.
    void click(const std::string& name) {
        InputScript script;
        std::string error;
        // Both events carry frame 0, so the single apply below delivers the press and the release
        // together.
        const nlohmann::json events = {
            {"events", {{{"frame", 0}, {"press", name}}, {{"frame", 0}, {"release", name}}}}};
        ASSERT_TRUE(script.parse(events.dump(), "click", error)) << error;
        script.apply(engine, 0, 0);
        frames(2);
    }
    std::string label(const std::string& name) {
        GameObject* o = engine.activeScene()->find(name);
        return o && o->get<Text>() ? o->get<Text>()->text : "<none>";
    }
    void screenshot(const std::string& name) {
        // The request is served by the next frame drawn, so a frame must run before the result is
        // asked for.
        window->requestScreenshot((folder / name).string());
        frames(1);
        EXPECT_TRUE(window->lastScreenshotSaved()) << name;
    }

    // Members are destroyed in reverse order: the window goes before the engine, and the folders
    // outlast both.
    ScopedAppFolders folders;
    Engine engine;
    std::unique_ptr<GameWindow> window;
    std::filesystem::path folder;
};

TEST_F(OptionsWindow, MusicTurnedDownAndAppliedIsThereAfterARestart) {
    click("OptionsButton");
    ASSERT_TRUE(engine.activeScene()->find("OptionsPanel")->activeInScene());
    EXPECT_EQ(label("MusicPercent"), "80%");
    // Each press takes off ten points: 80, 70, 60, 50.
    for (int i = 0; i < 3; ++i) click("MusicLess");
    EXPECT_EQ(label("MusicPercent"), "50%");
    click("ApplyButton");
    screenshot("options-music-50.png");
    auto* prefs = engine.service<PreferenceStore>();
    ASSERT_NE(prefs, nullptr);
    EXPECT_NEAR(prefs->getFloat("Settings_music"), 0.5f, 1e-5f);
    window.reset();  // the store is written; the second process opens the same file

    // A new process shares none of this test's memory, so a level of 0.5 has to come from the data
    // folder.
    const std::string report = test::runSim("--content " + std::string(VANTREK_CONTENT) + " --data-dir " +
                                            folders.dataPath() + " --scene Menu --frames 3 --quiet --report -")
                                   .out;
    // With exceptions off, output that is not JSON becomes a discarded value, and the assertion
    // can show its first 400 characters.
    const auto j = nlohmann::json::parse(report, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << report.substr(0, 400);
    EXPECT_NEAR(j["audio"]["parameters"]["music"].get<float>(), Profiles::toDecibels(0.5f), 1e-3f);
    bool musicPlaying = false;
    for (const auto& p : j["audio"]["playing"]) musicPlaying = musicPlaying || p["group"] == "Music";
    EXPECT_TRUE(musicPlaying) << j["audio"].dump();
}

TEST_F(OptionsWindow, EveryLanguageShowsOnTheMenuWithoutMissingGlyphs) {
    LogCapture log;
    click("OptionsButton");
    // The order matters: index i picks the button, the stored number, the language entry and the
    // file name alike, so Lang3 must be "es".
    const char* codes[] = {"en", "de", "fr", "es", "pt", "ru"};
    const SetLanguage* chooser = engine.activeScene()->find("Languages")->get<SetLanguage>();
    ASSERT_NE(chooser, nullptr);
    for (int i = 0; i < 6; ++i) {
        click("Lang" + std::to_string(i));
        // The fallback of -1 matches no index, so a key that was never stored fails even for the
        // first language, 0.
        EXPECT_EQ(engine.service<PreferenceStore>()->getInt("lang", -1), i);
        ASSERT_TRUE(chooser->Options);
        EXPECT_EQ(chooser->Options->text, chooser->language[static_cast<std::size_t>(i)].options);
        screenshot(std::string("options-") + codes[i] + ".png");
        click("OptionsBack");
        screenshot(std::string("menu-") + codes[i] + ".png");
        // Reopens the panel, because the next round begins by pressing a language button on it.
        click("OptionsButton");
    }
    for (const auto& m : log.messages(LogLevel::Warning)) EXPECT_EQ(m.find("has no glyph"), std::string::npos) << m;
}

}  // namespace
}  // namespace vt
