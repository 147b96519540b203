/*
 * Checks that a menu's labels take their texts from the chosen language and that the choice is
 * remembered. The fixture builds a menu scene as JSON from kWidgetTexts, loads it through
 * SceneLoader and runs one frame to start it. CurrentLanguage then writes the texts into the
 * labels and stores the index under "lang". The store belongs to the fixture and not to the scene,
 * so a second start() in the same test acts as the next run of the game. Further tests cover the
 * reader of a language record, the level check on a scene file and the game's own table.
 */
#include "app/sim/LevelCheck.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "settings/SetLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace vt {
namespace {

// Every widget with the record text it shows, as the designers' table lists them.
const std::pair<const char*, const char*> kWidgetTexts[] = {
    {"Play", "play"},
    {"Options", "options"},
    {"Quit", "quit"},
    {"RateUs", "RateUs"},
    {"Get", "get"},
    {"DailyRewards", "DailyRewards"},
    {"ComingSoon", "ComingSoon"},
    {"Back", "back"},
    {"Language", "language"},
    {"Player", "player"},
    {"MasterVolume", "MasterVolume"},
    {"Music", "Music"},
    {"SoundEffects", "SoundEffects"},
    {"Apply", "apply"},
    {"Cancel", "cancel"},
    {"ChooseALanguage", "ChooseALanguage"},
    {"_continue", "_continue"},
    {"Retry", "retry"},
    {"MainMenu", "MainMenu"},
    {"OptionsBack", "OptionsBack"},
    {"Claim", "claim"},
};

// A language whose every text is its key with a prefix: "de:play", "de:claim"...
nlohmann::json record(const std::string& prefix) {
    nlohmann::json j;
    // The keys come from Language::texts(), so the record stays complete when a text is added
    // there.
    for (const auto& t : Language::texts()) j[t.key] = prefix + ":" + t.key;
    return j;
}

// A menu screen with 21 labels and SetLanguage, loaded from scene text (the widgets are set by
// reference, as a designer sets them), on a store that outlives the scene.
class LanguageTest : public ::testing::Test {
protected:
    // The prefix gives the index in the table: with two languages the texts begin with "L0:" and
    // "L1:". A widget named in `unset` keeps its label object but gets a null reference.
    std::unique_ptr<Scene> load(int languages = 2, const std::string& unset = "") {
        nlohmann::json objects = nlohmann::json::array();
        nlohmann::json component = {{"type", "SetLanguage"}, {"language", nlohmann::json::array()}};
        for (int i = 0; i < languages; ++i) component["language"].push_back(record("L" + std::to_string(i)));
        for (const auto& [widget, text] : kWidgetTexts) {
            objects.push_back({{"name", std::string("Label") + widget},
                               {"components", {{{"type", "Text"}, {"text", std::string("scene ") + widget}}}}});
            // An explicit null is an unset reference that still loads, so the gap shows up only
            // when the component uses the widget.
            component[widget] =
                widget == unset ? nlohmann::json(nullptr) : nlohmann::json{{"ref", std::string("Label") + widget}};
        }
        objects.push_back({{"name", "Menu"}, {"components", {component}}});
        const nlohmann::json doc = {{"scene", "Menu"}, {"objects", objects}};
        std::vector<LoadError> errors;
        auto scene = SceneLoader(engine).loadSceneText(doc.dump(), "menu.json", 0, errors);
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // recorded here with its first error.
        EXPECT_TRUE(scene) << (errors.empty() ? "" : errors.front().text());
        return scene;
    }
    Scene& start(int languages = 2, const std::string& unset = "") {
        // The engine takes over the scene, and the frame lets SetLanguage start and apply a stored
        // choice before the caller looks at the labels.
        Scene& s = engine.adoptScene(load(languages, unset));
        engine.frame(0.02f);
        return s;
    }
    static std::string label(Scene& s, const std::string& widget) {
        return s.find("Label" + widget)->get<Text>()->text;
    }
    static SetLanguage& chooser(Scene& s) { return *s.find("Menu")->get<SetLanguage>(); }

    Engine engine;
    // Declared after the engine because its initializer calls it; members are built in the order
    // of declaration.
    PreferenceStore& store = engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
};

TEST_F(LanguageTest, AFreshInstallKeepsTheSceneTextsAndTheFirstChoiceWritesEveryWidget) {
    Scene& s = start();
    EXPECT_EQ(label(s, "Play"), "scene Play");
    EXPECT_FALSE(store.hasKey("lang"));
    chooser(s).CurrentLanguage(1);
    for (const auto& [widget, text] : kWidgetTexts) EXPECT_EQ(label(s, widget), std::string("L1:") + text) << widget;
    // The default of -1 is no valid index, so a missing key cannot pass for a stored choice.
    EXPECT_EQ(store.getInt("lang", -1), 1);
}

TEST_F(LanguageTest, ChoosingLanguageZeroIsRememberedAndAppliedAtTheNextStart) {
    Scene& first = start();
    // Zero is the case that goes wrong if a missing key is read as 0: a first start and a choice
    // of the first language would look the same. The key's presence has to decide.
    chooser(first).CurrentLanguage(0);
    ASSERT_TRUE(store.hasKey("lang"));
    Scene& next = start();
    EXPECT_EQ(label(next, "Claim"), "L0:claim");
    EXPECT_EQ(label(next, "OptionsBack"), "L0:OptionsBack");
}

TEST_F(LanguageTest, ChoosingTheSameLanguageAgainRewritesTheWidgets) {
    Scene& s = start();
    chooser(s).CurrentLanguage(1);
    // The label is changed behind the component's back, so the second call with the same index
    // must write again and not return early.
    s.find("LabelPlay")->get<Text>()->text = "changed";
    chooser(s).CurrentLanguage(1);
    EXPECT_EQ(label(s, "Play"), "L1:play");
    EXPECT_EQ(store.getInt("lang", -1), 1);
}

TEST_F(LanguageTest, AnIndexOutsideTheTableChangesNothingAndStoresNothing) {
    Scene& s = start(2);
    // With two languages the valid indexes are 0 and 1, so -1 and 2 lie just outside at either
    // end.
    for (int bad : {-1, 2, 1000}) {
        chooser(s).CurrentLanguage(bad);
        EXPECT_EQ(label(s, "Play"), "scene Play") << bad;
        EXPECT_FALSE(store.hasKey("lang")) << bad;
    }
    // A stored choice from a longer table is not applied either, and stays stored.
    store.setInt("lang", 5);
    Scene& again = start(2);
    EXPECT_EQ(label(again, "Retry"), "scene Retry");
    // The stored 5 is kept and not reset, so the choice would apply again with a table long enough
    // to hold it.
    EXPECT_EQ(store.getInt("lang"), 5);
}

TEST_F(LanguageTest, AnUnsetWidgetIsSkippedWithOneWarning) {
    // Captures from before the scene starts, so a warning given at load or start is counted along
    // with those from the two choices.
    LogCapture log;
    Scene& s = start(2, "Music");
    chooser(s).CurrentLanguage(1);
    chooser(s).CurrentLanguage(0);
    EXPECT_EQ(label(s, "Music"), "scene Music");
    EXPECT_EQ(label(s, "SoundEffects"), "L0:SoundEffects");
    int warnings = 0;
    // Adds 1 for each warning that mentions the widget, whatever its wording. Two choices each
    // pass over the unset widget, yet the total must be 1.
    for (const auto& m : log.messages(LogLevel::Warning)) warnings += m.find("Music") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(store.getInt("lang", -1), 0);
}

TEST_F(LanguageTest, ALanguageLackingATextOrWithAnUnknownOneIsALoadError) {
    NoReferenceContext none;
    Language out;
    std::string why;
    nlohmann::json lacking = record("x");
    lacking.erase("claim");
    EXPECT_FALSE(FieldTraits<Language>::read(lacking, out, none, why));
    EXPECT_NE(why.find("claim"), std::string::npos) << why;
    nlohmann::json extra = record("x");
    // The record is complete apart from this extra key, which differs from "claim" only in case.
    // So the failure also shows that keys are matched exactly.
    extra["Claim"] = "?";
    EXPECT_FALSE(FieldTraits<Language>::read(extra, out, none, why));
    EXPECT_NE(why.find("Claim"), std::string::npos) << why;
}

// The level check asks for every widget the scene does not list as not shown; at run time a
// widget listed as not shown is skipped without a word.
TEST_F(LanguageTest, TheLevelCheckReportsUnsetWidgetsButNotThoseListedAsNotShown) {
    nlohmann::json objects = nlohmann::json::array();
    nlohmann::json component = {{"type", "SetLanguage"}, {"language", {record("L0")}}, {"notShown", {"Retry"}}};
    for (const auto& [widget, text] : kWidgetTexts) {
        const std::string w = widget;
        // Both widgets lack a label and a reference, and they differ only in that Retry is in
        // notShown. The single problem expected below must therefore be Music.
        if (w == "Retry" || w == "Music") continue;
        objects.push_back({{"name", "Label" + w}, {"components", {{{"type", "Text"}}}}});
        component[widget] = {{"ref", "Label" + w}};
    }
    objects.push_back({{"name", "Menu"}, {"components", {component}}});
    const auto path =
        std::filesystem::temp_directory_path() / ("vt-lang-check-" + std::to_string(::getpid()) + ".json");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the check opens it.
    std::ofstream(path) << nlohmann::json{{"scene", "Menu"}, {"objects", objects}}.dump();
    const auto problems = LevelCheck(engine).checkSceneFile(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, LevelProblem::Kind::UnsetReference);
    EXPECT_NE(problems[0].place.find("SetLanguage.Music"), std::string::npos) << problems[0].text();

    // Needs neither scene nor engine, as shows() answers from the notShown list.
    SetLanguage chooser;
    chooser.notShown = {"Retry"};
    EXPECT_FALSE(chooser.shows("Retry"));
    EXPECT_TRUE(chooser.shows("Music"));
}

// The game's table: six languages, each with all of its texts and no two alike.
TEST(LanguageTableTest, TheGameOffersSixCompleteLanguages) {
    Engine engine;
    engine.provide(std::make_shared<ContentFolder>(ContentFolder{VANTREK_CONTENT}));
    std::vector<LoadError> errors;
    auto table = SceneLoader(engine).loadTemplate("LanguageTable", errors);
    ASSERT_TRUE(table) << (errors.empty() ? "" : errors.front().text());
    const SetLanguage* chooser = table->root().get<SetLanguage>();
    ASSERT_NE(chooser, nullptr);
    std::vector<std::string> names;
    for (const Language& l : chooser->language) {
        names.push_back(l.lang);
        // Each entry of texts() holds a pointer to the member it fills, so the loop reaches every
        // text without naming any, and a failure prints the language and the key.
        for (const auto& t : Language::texts()) EXPECT_FALSE((l.*t.member).empty()) << l.lang << " " << t.key;
    }
    // The order matters as much as the names, because "lang" stores an index into this table:
    // moving an entry would give players with a saved choice another language.
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Deutsch", "Français", "Español", "Português", "Русский"}));
}

}  // namespace
}  // namespace vt
