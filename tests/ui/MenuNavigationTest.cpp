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

// A menu canvas with a column of three buttons and a closed panel holding a full-screen blocker
// and two buttons of its own side by side, the second marked cancel; every click is written down
// by name.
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
        float y = 200;
        for (const char* name : {"Play", "Options", "Quit"}) button(name, root, {0, y -= 120});
        panel = &make("Panel", &root);
        Widget& blocker = make("Dimmer", panel).add<Widget>();
        blocker.anchorMin = {0, 0};
        blocker.anchorMax = {1, 1};
        blocker.sizeDelta = {0, 0};
        button("Claim", *panel, {-150, 0});
        button("Back", *panel, {150, 0}).cancel = true;
        panel->setActive(false);
    }
    // A 200 x 100 button at that offset from the canvas's centre (y up).
    Button& button(const std::string& name, GameObject& parent, Vec2 at) {
        GameObject& o = make(name, &parent);
        Widget& w = o.add<Widget>();
        w.anchoredPosition = at;
        w.sizeDelta = {200, 100};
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
    // Down and up again between two frames, as a quick tap on a fast keyboard comes.
    void quickTap(const char* key) {
        input->setKey(key, true);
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

TEST(MenuNavigation, ATapWithinOneFrameStillMovesAndPresses) {
    MenuScene s;
    s.engine.frame(0.02f);
    s.quickTap("down");
    EXPECT_EQ(s.focused(), "Options");
    for (const char* key : {"return", "space", "enter"}) {
        SCOPED_TRACE(key);
        s.clicks.clear();
        s.quickTap(key);
        EXPECT_EQ(s.clicks, "Options ");
        s.engine.frame(0.02f);  // one press is one click
        EXPECT_EQ(s.clicks, "Options ");
    }
    s.panel->setActive(true);
    s.engine.frame(0.02f);
    s.quickTap("escape");
    EXPECT_EQ(s.clicks, "Options Back ");
}

// Rows of buttons as the options panel lays them out, in canvas units from its centre: a row of
// "-" and "+" per volume, Apply and Cancel, a row of four languages, and Back alone below.
TEST(MenuNavigation, ArrowsMoveToTheButtonThatLiesThatWay) {
    MenuScene s;
    {
        Scene::BuildScope scope(s.scene);
        s.scene.find("Menu")->setActive(false);
        GameObject& options = s.make("Options");
        options.add<Canvas>().navigable = true;
        auto add = [&](const std::string& name, Vec2 at, Vec2 size) {
            s.button(name, options, at).object().get<Widget>()->sizeDelta = size;
        };
        for (int row = 0; row < 3; ++row) {
            const float y = 300 - 100.0f * static_cast<float>(row);
            add("Less" + std::to_string(row), {-230, y}, {80, 80});
            add("More" + std::to_string(row), {350, y}, {80, 80});
        }
        add("Apply", {-150, -10}, {280, 86});
        add("Cancel", {150, -10}, {280, 86});
        for (int i = 0; i < 4; ++i)
            add("Lang" + std::to_string(i), {-285.0f + 190.0f * static_cast<float>(i), -160}, {178, 76});
        add("Back", {0, -300}, {360, 96});
    }
    s.engine.frame(0.02f);
    ASSERT_EQ(s.focused(), "Less0");
    struct Step {
        const char* key;
        const char* to;
    } steps[] = {
        {"down", "Less1"},   // not across to "+"
        {"right", "More1"},  // across the row
        {"right", "Less1"},  // past the row's end, round to its start
        {"down", "Less2"},   {"down", "Apply"},
        {"right", "Cancel"},  // beside, not below
        {"down", "Lang2"},    // below, not beside
        {"left", "Lang1"},   {"down", "Back"},
        {"down", "Apply"},  // past the bottom, round to the top of what lies in line with it
        {"up", "Less2"},     {"up", "Less1"},
        {"up", "Less0"},     {"up", "Lang0"},  // past the top, round to the bottom of the column
    };
    for (const Step& step : steps) {
        s.tap(step.key);
        EXPECT_EQ(s.focused(), step.to) << "after " << step.key;
    }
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
