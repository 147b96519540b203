/*
 * Loads interface scenes from JSON text and checks both the built objects and the reported errors.
 * The good panel goes from text to a built scene, is handed to the engine, has its fields read
 * back, and then has its button clicked so that the bindings run. The bad components are each put
 * into a small scene, where loading must return nothing and name the file, the place and the
 * reason.
 */
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// An options panel as a scene file: a slider whose fill follows its value, a label, and a close
// button that hides the panel and shows the menu.
const char* kPanel = R"({
  "scene": "Options",
  "objects": [
    {"name": "Menu", "active": false},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
     "children": [
      {"name": "Panel", "id": "panel", "components": [{"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [
        {"name": "Music",
         "components": [
           {"type": "Widget", "sizeDelta": [400, 40]},
           {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 140, "wholeNumbers": true,
            "fillRect": {"ref": "Canvas/Panel/Music/Fill"}}],
         "children": [{"name": "Fill", "components": [{"type": "Widget"}, {"type": "Image", "color": "#33cc33"}]}]},
        {"name": "Title", "components": [{"type": "Widget"},
           {"type": "Text", "text": "Options", "fontSize": 32, "color": [1, 1, 1], "alignment": "middleCenter"}]},
        {"name": "Close", "components": [{"type": "Widget"}, {"type": "Button", "onClick": [
           {"target": {"ref": "panel"}, "setActive": false},
           {"target": {"ref": "Menu"}, "setActive": true}]}]}
      ]}
    ]}
  ]
})";

TEST(UiSceneFiles, LoadWidgetsWithTheirFieldsAndBindings) {
    Engine engine;
    SceneLoader loader(engine);
    std::vector<LoadError> errors;
    auto built = loader.loadSceneText(kPanel, "Options.json", 0, errors);
    ASSERT_TRUE(built) << (errors.empty() ? "" : errors[0].text());
    // The built scene is moved into the engine here, so from now on it is reached only through
    // this reference.
    Scene& scene = engine.adoptScene(std::move(built));

    auto* music = scene.find("Music")->get<Slider>();
    // The file asks for 140 with a maximum of 100.
    EXPECT_FLOAT_EQ(music->value(), 100);  // kept within the bounds once built
    // The file gives Fill no anchors; the slider sets them from its share of the range, (100 - 0)
    // / (100 - 0) = 1. A value left at 140 would stretch the fill to 1.4.
    EXPECT_EQ(scene.find("Fill")->get<Widget>()->anchorMax, (Vec2{1, 1}));
    // Hex 33 is 51 and 51/255 = 0.2; hex cc is 204 and 204/255 = 0.8.
    EXPECT_EQ(scene.find("Fill")->get<Image>()->color, (Color{0.2f, 0.8f, 0.2f, 1}));
    const Text* title = scene.find("Title")->get<Text>();
    EXPECT_EQ(title->text, "Options");
    EXPECT_EQ(title->alignment, TextAlignment::MiddleCenter);
    EXPECT_FLOAT_EQ(scene.find("Canvas")->get<Canvas>()->matchWidthOrHeight, 1);

    // Runs both onClick entries, one aimed at an id and one at a name. Menu is inactive in the
    // file, so its reference has to resolve for an inactive object too.
    scene.find("Close")->get<Button>()->click();
    // A lookup by name passes over inactive objects: the panel is hidden, and finding Menu shows
    // that it was switched on.
    EXPECT_EQ(scene.find("Panel"), nullptr);
    EXPECT_NE(scene.find("Menu"), nullptr);
}

TEST(UiSceneFiles, ABadBindingOrValueIsALoadErrorWithItsPlace) {
    struct Case {
        const char* component;
        const char* place;
        const char* reason;
    };
    // Places are paths into the JSON counted from 0, so objects/1 is W, after Menu. Menu exists so
    // that the first row's target resolves and only the operation name is wrong.
    const Case cases[] = {
        {R"({"type": "Button", "onClick": [{"target": {"ref": "Menu"}, "call": "NoSuchThing"}]})",
         "/objects/1/components/0/onClick", "unknown operation 'NoSuchThing'"},
        {R"({"type": "Text", "alignment": "centre"})", "/objects/1/components/0/alignment", "expected one of"},
        {R"({"type": "Image", "color": "#12345"})", "/objects/1/components/0/color", "colour"},
    };
    for (const auto& c : cases) {
        Engine engine;
        SceneLoader loader(engine);
        std::vector<LoadError> errors;
        const std::string text =
            std::string(R"({"scene": "Bad", "objects": [{"name": "Menu"}, {"name": "W", "components": [)") +
            c.component + "]}]}";
        EXPECT_FALSE(loader.loadSceneText(text, "Bad.json", 0, errors)) << c.component;
        // This must stop the test, since the lines below read errors[0].
        ASSERT_FALSE(errors.empty()) << c.component;
        EXPECT_EQ(errors[0].file, "Bad.json");
        // rfind from position 0 tests for a prefix, so the loader may point deeper, to one entry
        // inside onClick.
        EXPECT_EQ(errors[0].place.rfind(c.place, 0), 0u) << errors[0].text();
        EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].text();
    }
}

}  // namespace
}  // namespace vt
