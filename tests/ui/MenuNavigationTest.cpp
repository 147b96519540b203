// Menus by keyboard and game-pad: the focus among a navigable canvas's buttons, presses, and
// backing out of a panel.
#include "platform/input/Input.h"
#include "platform/input/MenuNavigation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

// A menu canvas with three buttons and a closed panel holding a full-screen blocker and two
// buttons of its own, the second marked cancel; every click is written down by name.
struct MenuScene : uitest::TestScene {
    Input* input = &engine.provide(std::make_shared<Input>());
    std::string clicks;
    GameObject* panel = nullptr;
    Canvas* canvas = nullptr;

    MenuScene() {
        Scene::BuildScope scope(scene);
        GameObject& root = make("Menu");
        canvas = &root.add<Canvas>();
        canvas->navigable = true;
        for (const char* name : {"Play", "Options", "Quit"}) button(name, root);
        panel = &make("Panel", &root);
        Widget& blocker = make("Dimmer", panel).add<Widget>();
        blocker.anchorMin = {0, 0};
        blocker.anchorMax = {1, 1};
        blocker.sizeDelta = {0, 0};
        button("Claim", *panel);
        button("Back", *panel).cancel = true;
        panel->setActive(false);
    }
    Button& button(const std::string& name, GameObject& parent) {
        GameObject& o = make(name, &parent);
        o.add<Widget>();
        Button& b = o.add<Button>();
        b.addClickListener([this, name] { clicks += name + " "; });
        return b;
    }
    // One frame with a key held, then one with it let go.
    void tap(const char* key) {
        input->setKey(key, true);
        engine.frame(0.02f);
        input->setKey(key, false);
        engine.frame(0.02f);
    }
    std::string focused() {
        for (Button* b : MenuNavigation::reachableButtons(scene))
            if (b->hasFocus()) return b->object().name();
        return "";
    }
};

TEST(MenuNavigation, ArrowsMoveTheFocusRoundTheButtonsAndEnterPressesTheFocusedOne) {
    MenuScene s;
    s.engine.frame(0.02f);
    EXPECT_EQ(s.focused(), "Play");  // a menu starts at its first button
    s.tap("down");
    EXPECT_EQ(s.focused(), "Options");
    s.tap("s");
    s.tap("down");  // past the last, round to the first
    EXPECT_EQ(s.focused(), "Play");
    s.tap("up");
    EXPECT_EQ(s.focused(), "Quit");
    EXPECT_EQ(s.clicks, "");
    s.tap("return");
    EXPECT_EQ(s.clicks, "Quit ");

    // A held key is one step, and so is the stick pushed and held.
    s.input->setKey("down", true);
    s.engine.frame(0.02f);
    s.engine.frame(0.02f);
    s.input->setKey("down", false);
    s.engine.frame(0.02f);
    EXPECT_EQ(s.focused(), "Play");
    s.input->setStick(0, -1);
    for (int i = 0; i < 10; ++i) s.engine.frame(0.02f);
    s.input->setStick(0, 0);
    s.engine.frame(0.02f);
    EXPECT_EQ(s.focused(), "Options");
}

TEST(MenuNavigation, AnOpenPanelKeepsTheFocusAndEscapePressesItsBackButton) {
    MenuScene s;
    s.engine.frame(0.02f);
    EXPECT_EQ(MenuNavigation::backButton(s.scene), nullptr);
    s.tap("escape");  // nothing to back out of
    EXPECT_EQ(s.clicks, "");

    s.panel->setActive(true);
    s.engine.frame(0.02f);
    EXPECT_EQ(MenuNavigation::reachableButtons(s.scene).size(), 2u);
    EXPECT_EQ(s.focused(), "Claim");
    s.tap("down");
    s.tap("down");
    EXPECT_EQ(s.focused(), "Claim");  // never out to the menu behind
    s.tap("escape");
    EXPECT_EQ(s.clicks, "Back ");
}

TEST(MenuNavigation, ACanvasThatIsNoMenuLeavesTheKeysToTheGame) {
    MenuScene s;
    s.canvas->navigable = false;
    s.tap("down");
    s.tap("return");
    EXPECT_EQ(MenuNavigation::focusCanvas(s.scene), nullptr);
    EXPECT_EQ(s.clicks, "");
    EXPECT_EQ(s.focused(), "");
}

}  // namespace
}  // namespace vt
