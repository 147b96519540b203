// The build list file: the game's own list and its scenes, lists with mistakes, and scenes loaded
// through the engine from it.
#include "flow/MainMenu.h"
#include "platform/core/Log.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/ScopedAppFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vt::test {
namespace {

// Gives the collected errors as one indented line apiece, for the message of a failed assertion.
std::string joined(const std::vector<LoadError>& errors) {
    std::string out;
    for (const auto& e : errors) out += "  " + e.text() + "\n";
    return out;
}

TEST(BuildList, TheGamesListStartsAtTheMenuAndEverySceneInItLoads) {
    ScopedAppFolders folders;  // the game's behaviours may read the player's files
    const std::string list = VANTREK_CONTENT "/build.json";
    std::vector<BuildListItem> items;
    std::vector<LoadError> errors;
    // Read apart from the engine's own load below, so the loop has names to compare with what the
    // engine made active.
    ASSERT_TRUE(BuildListFile::read(list, items, errors)) << joined(errors);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].name, "Menu");

    Engine engine;
    ASSERT_TRUE(loadBuildList(engine, list, errors)) << joined(errors);
    ASSERT_TRUE(engine.service<ContentFolder>());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A new capture for every scene, so an error logged by one is not counted against the
        // next.
        LogCapture log;
        EXPECT_TRUE(engine.loadSceneNow(static_cast<int>(i)));
        EXPECT_EQ(engine.activeSceneName(), items[i].name);
        EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(i));
        // Only a failed load counts here; other errors that behaviours log while starting don't
        // fail the test.
        for (const auto& m : log.messages(LogLevel::Error))
            if (m.find("couldn't be loaded") != std::string::npos) ADD_FAILURE() << m;
    }
    // The loop leaves the last scene active, so the menu is loaded again before its behaviour is
    // looked for.
    ASSERT_TRUE(engine.loadSceneNow(0));
    EXPECT_TRUE(engine.activeScene()->findOfType<MainMenu>());
}

TEST(BuildList, ScenesComeFromTheListsFolderAndTemplatesFromItsTemplatesFolder) {
    TempFolder tmp;
    // The list sits one folder below the temporary root, so the paths work only if they are taken
    // from the list's own folder: scenes/Level1.json must become game/scenes/Level1.json under the
    // root.
    tmp.write("game/build.json", R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"},
                                                 {"name": "Level1", "file": "scenes/Level1.json"}]})");
    tmp.write("game/scenes/Menu.json", R"({"scene": "Menu", "objects": []})");
    // The scene names its template without a path; the file is found in the templates folder
    // beside build.json.
    tmp.write("game/scenes/Level1.json", R"({"scene": "Level1", "objects": [{"use": "Crate", "name": "Crate 1"}]})");
    tmp.write("game/templates/Crate.json", R"({"template": "Crate", "object": {"tag": "Obstacle"}})");

    Engine engine;
    std::vector<LoadError> errors;
    ASSERT_TRUE(loadBuildList(engine, tmp.path() + "/game/build.json", errors)) << joined(errors);
    ASSERT_EQ(engine.buildList().size(), 2u);
    EXPECT_EQ(engine.buildList()[1].name, "Level1");
    EXPECT_EQ(engine.buildList()[1].path, tmp.path() + "/game/scenes/Level1.json");
    ASSERT_TRUE(engine.loadSceneNow(1));
    ASSERT_TRUE(engine.activeScene()->find("Crate 1"));
    // The scene's entry gives no tag, so "Obstacle" can only have come from the template.
    EXPECT_EQ(engine.activeScene()->find("Crate 1")->tag(), "Obstacle");
    EXPECT_TRUE(engine.findTemplate("Crate"));
}

TEST(BuildList, ASceneWhoseFileGivesAnotherNameIsNotLoaded) {
    TempFolder tmp;
    tmp.write("build.json", R"({"scenes": [{"name": "Menu", "file": "Menu.json"}]})");
    tmp.write("Menu.json", R"({"scene": "Level1", "objects": []})");
    Engine engine;
    std::vector<LoadError> errors;
    // The list itself loads, because the name inside a scene file is compared with the list's name
    // only when that scene is loaded.
    ASSERT_TRUE(loadBuildList(engine, tmp.path() + "/build.json", errors));
    LogCapture log;
    EXPECT_FALSE(engine.loadSceneNow(0));
    // No scene was active before, and the refused one must not become active.
    EXPECT_FALSE(engine.activeScene());
    EXPECT_TRUE(log.contains(LogLevel::Error, "but the build list calls it 'Menu'"));
}

TEST(BuildList, ASceneWithErrorsLogsEachOfThem) {
    TempFolder tmp;
    tmp.write("build.json", R"({"scenes": [{"name": "Menu", "file": "Menu.json"}]})");
    // Two unrelated mistakes in two objects: the loader has to go on past the first to report the
    // second.
    tmp.write("Menu.json", R"({"scene": "Menu", "objects": [{"tag": 1}, {"use": "Nope"}]})");
    Engine engine;
    std::vector<LoadError> errors;
    ASSERT_TRUE(loadBuildList(engine, tmp.path() + "/build.json", errors));
    LogCapture log;
    EXPECT_FALSE(engine.loadSceneNow(0));
    // All errors of one load share a single log message, so the places are looked for inside that
    // text rather than in separate entries.
    ASSERT_EQ(log.messages(LogLevel::Error).size(), 1u);
    const std::string message = log.messages(LogLevel::Error)[0];
    EXPECT_NE(message.find("Scene 'Menu' couldn't be loaded"), std::string::npos);
    EXPECT_NE(message.find("at /objects/0/tag: expected a string"), std::string::npos) << message;
    EXPECT_NE(message.find("at /objects/1/use: no template 'Nope'"), std::string::npos) << message;
}

// A crafted scene with an error in each of thousands of places: the log shows the first few and
// counts the rest, rather than a line for each.
TEST(BuildList, ThousandsOfErrorsInASceneAreShownAsTheFirstFewAndACount) {
    TempFolder tmp;
    tmp.write("build.json", R"({"scenes": [{"name": "Menu", "file": "Menu.json"}]})");
    std::string objects;
    // Every object has one mistake, so object i gives the error at /objects/i/tag and the total is
    // 5000.
    for (int i = 0; i < 5000; ++i) objects += std::string(i ? "," : "") + R"({"name": "o", "tag": 1})";
    tmp.write("Menu.json", R"({"scene": "Menu", "objects": [)" + objects + "]}");
    Engine engine;
    std::vector<LoadError> errors;
    ASSERT_TRUE(loadBuildList(engine, tmp.path() + "/build.json", errors));
    LogCapture log;
    EXPECT_FALSE(engine.loadSceneNow(0));
    ASSERT_EQ(log.messages(LogLevel::Error).size(), 1u);
    const std::string message = log.messages(LogLevel::Error)[0];
    // One line break for each error shown, and none beyond that for the closing count. With places
    // 0 to 19 shown, the rest is 5000 - 20 = 4980.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), static_cast<long>(kShownLoadErrors)) << message;
    EXPECT_NE(message.find("at /objects/19/tag: expected a string"), std::string::npos);
    EXPECT_EQ(message.find("at /objects/20/tag"), std::string::npos);
    EXPECT_NE(message.find("\u2026 and 4980 more errors in the same load"), std::string::npos);
}

// The label becomes the test's name. The place must match exactly, while the reason need only be
// part of the reported one.
struct BadList {
    const char* label;
    std::string text;
    std::string place;
    std::string reason;
};

class BadBuildList : public ::testing::TestWithParam<BadList> {};

// Each list is tried on an engine that already has one, to show that a refused list replaces
// nothing and leaves no content folder behind.
TEST_P(BadBuildList, IsRefusedAndLeavesTheEngineAsItWas) {
    const BadList& c = GetParam();
    TempFolder tmp;
    // Both scene files exist and are well formed, so the error looked for comes from the list's
    // text and not from a file missing by accident.
    tmp.write("Menu.json", R"({"scene": "Menu", "objects": []})");
    tmp.write("Level1.json", R"({"scene": "Level1", "objects": []})");
    const std::string list = tmp.write("build.json", c.text);

    Engine engine;
    // A recognisable earlier list. Its entry needs no scene source because the scene is not
    // loaded.
    engine.setBuildList({{"Old", "", nullptr}});
    std::vector<LoadError> errors;
    EXPECT_FALSE(loadBuildList(engine, list, errors));
    // One error with the right file, place and reason is enough; a bad list may report others as
    // well.
    bool found = false;
    for (const auto& e : errors)
        found = found || (e.file == list && e.place == c.place && e.reason.find(c.reason) != std::string::npos);
    EXPECT_TRUE(found) << "expected at '" << c.place << "': ..." << c.reason << "...\ngot:\n" << joined(errors);
    ASSERT_EQ(engine.buildList().size(), 1u);
    EXPECT_EQ(engine.buildList()[0].name, "Old");
    EXPECT_FALSE(engine.service<ContentFolder>());
}

// An empty place stands for the file as a whole. A missing key is reported at the entry that lacks
// it, such as /scenes/0, and a bad value or unknown key at the key itself, such as /scenes/1/file.
// A new case should break one rule only, using Menu.json and Level1.json for the scenes that are
// meant to exist.
const BadList kBadLists[] = {
    {"Malformed", R"({"scenes": [)", "", "malformed JSON"},
    {"NoScenes", R"({"levels": []})", "", "expected an object with \"scenes\""},
    {"EmptyList", R"({"scenes": []})", "/scenes", "non-empty array"},
    {"MenuNotFirst",
     R"({"scenes": [{"name": "Level1", "file": "Level1.json"}, {"name": "Menu", "file": "Menu.json"}]})",
     "/scenes/0/name", "the first scene must be \"Menu\""},
    {"RepeatedName", R"({"scenes": [{"name": "Menu", "file": "Menu.json"}, {"name": "Menu", "file": "Level1.json"}]})",
     "/scenes/1/name", "already used at /scenes/0/name"},
    {"MissingSceneFile",
     R"({"scenes": [{"name": "Menu", "file": "Menu.json"}, {"name": "Level1", "file": "Nope.json"}]})",
     "/scenes/1/file", "no scene file"},
    {"EntryWithoutFile", R"({"scenes": [{"name": "Menu"}]})", "/scenes/0", "needs a file"},
    {"EntryWithoutName", R"({"scenes": [{"file": "Menu.json"}]})", "/scenes/0", "needs a name"},
    {"UnknownEntryKey", R"({"scenes": [{"name": "Menu", "file": "Menu.json", "index": 0}]})", "/scenes/0/index",
     "unknown key"},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them to differ,
// so labels must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Lists, BadBuildList, ::testing::ValuesIn(kBadLists),
                         [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace vt::test
